// The home overlay over every stage and the client's chat bubble before the first one.
#include "gameplay/lines/FuncHelper.h"
#include "screens/ChatBoxController.h"
#include "screens/HomeControl.h"
#include "screens/HomeController.h"
#include "screens/PolicyController.h"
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

// The network drops while the bubble is up: the no-internet screen opens above it, the tap
// that closes the bubble closes the bubble only, and once back online the stage starts.
TEST_F(HomeTest, BubbleClosesItselfUnderTheNoInternetScreenAndTheStageStartsOnceOnline) {
    StartWatchdog();
    Start(1);
    ASSERT_TRUE(TopIs(ChatBoxController::CHATBOX_SCENE_NAME));
    Frames(80);  // the prompt shows
    Offline(true);
    ASSERT_TRUE(RunUntil(&NoInternetShown, 300));
    Frames(30);
    Tap(kPicture);
    ASSERT_TRUE(
        RunUntil([] { return !SceneManager::GetSceneByName(ChatBoxController::CHATBOX_SCENE_NAME).isLoaded(); }, 200));
    EXPECT_TRUE(NoInternetShown());
    Frames(60);
    EXPECT_TRUE(NoInternetShown());
    EXPECT_FALSE(Started());

    Offline(false);
    ASSERT_TRUE(TopIs(GameplayController::GAMEPLAY_SCENE_NAME, 400));
    ExpectUnlocked();
    EXPECT_EQ(Manager::stackCount(), 1);
    Frames(5);
    Tap(kPicture);
    EXPECT_TRUE(Started());
}

// The stand-alone "Home" screen before the policy was accepted: the policy screen first, its
// link and accept button, then the chat.
TEST_F(HomeTest, HomeScreenAsksForThePolicyThenShowsTheChat) {
    Start(2);
    GameEventCounter accepted(GameEvent::AcceptPolicy);
    Manager::Load(HomeController::HOME_SCENE_NAME, HomeController::SceneData{"A red house, please", nullptr});
    ASSERT_TRUE(TopIs(PolicyController::POLICY_SCENE_NAME));
    EXPECT_FALSE(log.Contains(LogType::Error, "couldn't be loaded"));
    Frames(30);
    Key(KeyCode::Escape);  // ignored
    Frames(30);
    EXPECT_EQ(TopScene(), PolicyController::POLICY_SCENE_NAME);
    TapButton(FindButton("OpenPolicyButton"));
    TapButton(FindButton("OpenPolicyButton"));  // as often as the player likes
    EXPECT_EQ(EventCount("Policy_Btn_OpenPolicy_Tap"), 2);
    ASSERT_EQ(Application::openedUrls().size(), 2u);
    EXPECT_EQ(Application::openedUrls()[0], Top<PolicyController>()->urlPolicy);
    EXPECT_EQ(PlayerPrefs::GetInt(PolicyController::ACCEPT_POLICY, 0), 0);

    const int saves = PlayerPrefs::saveCount();
    TapButton(FindButton("AcceptButton"));
    EXPECT_EQ(PlayerPrefs::GetInt(PolicyController::ACCEPT_POLICY, 0), 1);
    EXPECT_EQ(PlayerPrefs::saveCount(), saves + 1);  // forced to disk
    EXPECT_EQ(accepted.count, 1);
    EXPECT_EQ(EventCount("Policy_Btn_Accept_Tap"), 1);
    ASSERT_TRUE(TopIs(ChatBoxController::CHATBOX_SCENE_NAME));
    EXPECT_FALSE(SceneManager::GetSceneByName(PolicyController::POLICY_SCENE_NAME).isLoaded());
    EXPECT_EQ(Manager::stackCount(), 2);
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
