// The home overlay over every stage and the client's chat bubble before the first one.
#include "gameplay/lines/FuncHelper.h"
#include "screens/ChatBoxController.h"
#include "screens/HomeControl.h"
#include "tests/screens/ScreensFixture.h"

using namespace ScreensTesting;

namespace {

const Vector2 kPicture{540, 900};  // a point on the picture, outside every control

class HomeTest : public ScreensTest {
protected:
    // Null when the overlay is of another type. The tests use the result unchecked, so they call
    // this only after Start has brought the stage up.
    HomeControl* Home() { return dynamic_cast<HomeControl*>(Gameplay()->_home.get()); }
    // Judges the start by its analytics event, not by the overlay's state, so the two can be
    // checked separately.
    bool Started() { return EventCount("Home_Game_Start") > 0; }
};

// Two presses are needed: the first is used up by closing the bubble and must not reach the
// overlay, the second starts the stage. The shield is fully transparent while the bubble is open
// and has its default colour again once the stage has started.
TEST_F(HomeTest, FirstLevelOpensTheBubbleAndOnlyALaterPressStartsTheStage) {
    Start(1);
    ASSERT_TRUE(TopIs(ChatBoxController::CHATBOX_SCENE_NAME));
    EXPECT_FALSE(Home()->_shop->activeSelf());
    EXPECT_EQ(Manager::ShieldColor(), Color(0, 0, 0, 0));
    EXPECT_EQ(EventCount("Home_Show"), 1);
    // The back key is ignored while the bubble is open.
    Key(KeyCode::Escape);
    // At 60 frames a second this is about 1.33 s, which also gives the back key time to show an
    // effect.
    Frames(80);  // the prompt shows after 1.15 s
    EXPECT_EQ(TopScene(), ChatBoxController::CHATBOX_SCENE_NAME);
    Tap(kPicture);  // closes the bubble
    ASSERT_TRUE(TopIs(GameplayController::GAMEPLAY_SCENE_NAME, 200));
    Frames(5);
    EXPECT_FALSE(Started());
    EXPECT_TRUE(Home()->gameObject()->activeSelf());
    EXPECT_TRUE(FuncHelper::Instance()->EnableFinger());
    Tap(kPicture);
    ASSERT_TRUE(Started());
    EXPECT_EQ(Param(*Event("Home_Game_Start"), "stage_id"), "1");
    EXPECT_FALSE(Home()->gameObject()->activeSelf());
    EXPECT_EQ(Manager::ShieldColor(), Manager::DefaultShieldColor());
}

TEST_F(HomeTest, LaterLevelsOpenNoBubbleAndKeepTheShop) {
    Start(2);
    Frames(5);
    EXPECT_EQ(TopScene(), GameplayController::GAMEPLAY_SCENE_NAME);
    EXPECT_TRUE(Home()->_shop->activeSelf());
    EXPECT_EQ(EventCount("Home_Show"), 1);
    Tap(kPicture);
    EXPECT_TRUE(Started());
}

TEST_F(HomeTest, TapsOnTheShopOrSettingsDoNotStartTheStage) {
    Start(2);
    Frames(5);
    Transform* home = Home()->transform();
    // Sent as a real touch at the button's place on screen, so it also passes the overlay's own
    // check for presses. Calling onClick would skip the very thing under test.
    TapButton(FindButton("SettingButton", home));
    ASSERT_TRUE(TopIs("Setting"));
    FindButton("CloseButton")->onClick();
    ASSERT_TRUE(TopIs(GameplayController::GAMEPLAY_SCENE_NAME));
    Frames(30);
    TapButton(FindButton("ShopButton", home));
    ASSERT_TRUE(TopIs("Shop"));
    EXPECT_FALSE(Started());
    EXPECT_TRUE(Home()->gameObject()->activeSelf());
}

TEST_F(HomeTest, ATimeScaleOtherThanOneHoldsTheOverlay) {
    // Set before the stage starts, so the overlay meets the changed scale from its first frame.
    // Going back to 1 is enough to release it.
    Time::SetTimeScale(0.5f);
    Start(2);
    Frames(5);
    EXPECT_FALSE(FuncHelper::Instance()->EnableFinger());
    Tap(kPicture);
    EXPECT_FALSE(Started());
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_TRUE(FuncHelper::Instance()->EnableFinger());
    Tap(kPicture);
    EXPECT_TRUE(Started());
}

}  // namespace
