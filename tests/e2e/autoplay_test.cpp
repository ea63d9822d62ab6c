// Whole stages played headless by the built-in player, from the stage data to the next stage.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameScenes.h"
#include "framework/screens/Manager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/lines/CmFollowPath.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/engine.h"
#include "platform/render/RenderKit.h"
#include "gameplay/lines/PencilColor.h"
#include "gameplay/lines/PencilControl.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "framework/screens/ManagerObject.h"
#include "platform/firebase_sdk.h"
#include "screens/ShopItem.h"
#include "services/FirebaseManager.h"
#include "services/ShopItemData.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "services/User.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

GameplayController* Gameplay() { return dynamic_cast<GameplayController*>(Zarn::View::Manager::MainController()); }

class AutoplayTest : public EngineTesting::EngineTest {
protected:
    void Start(int level) {
        App::GameOptions options;
        options.level = level;
        options.autoplay = true;
        App::RegisterGame(options);
        App::StartGame(options);
    }

    // Runs until the profile has moved past `level`; false (with where it stopped) when not.
    bool PlayToWin(int level, int maxFrames = 60 * 180) {
        if (RunUntil([level] { return User::StageId() == level + 1; }, maxFrames)) return true;
        std::string where = "stopped at frame " + std::to_string(Time::frameCount());
        if (GameplayController* game = Gameplay()) {
            CmBehavior* step = game->LinkCmBehavior().Current();
            where += ", level " + std::to_string(game->Scene_Data().stageId) + ", step " + (step ? step->name : "none");
            if (auto* line = dynamic_cast<CmFollowPath*>(step)) where += std::string(" ") + ToString(line->State());
            if (auto* seg = dynamic_cast<CmFollowFinger*>(step)) where += std::string(" ") + ToString(seg->State());
        }
        ADD_FAILURE() << where;
        return false;
    }

    bool LevelShown(int level, int maxFrames = 60 * 10) {
        return RunUntil([level] { return Gameplay() && Gameplay()->Scene_Data().stageId == level; }, maxFrames);
    }

    std::string Events() { return ReadFile(dataDir + "/analytics.jsonl"); }
};

struct StageCase {
    int level;
    int nextLevel;  // the level the level-complete path opens
};

class AutoplayStages : public AutoplayTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(AutoplayStages, PlaysToTheWinAndGoesOn) {
    const StageCase c = GetParam();
    Start(c.level);
    ASSERT_TRUE(PlayToWin(c.level));
    EXPECT_EQ(PlayerPrefs::GetInt(GameplayController::NumberPlayStage, -1), 0);
    // The next stage (after the last one: the popup, confirmed by the player, opens level 1).
    ASSERT_TRUE(LevelShown(c.nextLevel));
    EXPECT_EQ(User::StageId(), c.nextLevel);

    const std::string events = Events();
    const std::string level = std::to_string(c.level);
    EXPECT_NE(events.find("\"Gameplay_Show\""), std::string::npos);
    EXPECT_NE(events.find("\"stage_id\":\"" + level + "\""), std::string::npos);
    EXPECT_NE(events.find("\"Gameplay_Win_Stage_" + level + "\""), std::string::npos);
    EXPECT_NE(events.find("\"Coloring_Done_Stage_" + level + "\""), std::string::npos);
    EXPECT_NE(events.find("\"perfect_line\""), std::string::npos);
    EXPECT_FALSE(log.Contains(LogType::Exception, ""));
    for (const auto& l : log.lines()) EXPECT_NE(l.type, LogType::Error) << l.text;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayStages,
                         ::testing::Values(StageCase{1, 2}, StageCase{2, 3}, StageCase{45, 1}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The finished picture as drawn by the software renderer: the traced ink and the chosen
// colours are both on screen.
TEST_F(AutoplayTest, WonStageShowsInkAndColour) {
    Start(1);
    ASSERT_TRUE(PlayToWin(1));
    Frames(40);  // the camera has framed the whole picture
    auto shot = RenderKit::Capture();
    ASSERT_TRUE(shot);
    int ink = 0, colour = 0;
    for (int y = 0; y < shot->height(); y += 2) {
        for (int x = 0; x < shot->width(); x += 2) {
            Color32 p = shot->GetPixel32(x, y);
            const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
            if (hi < 90) ++ink;
            if (hi - lo > 90) ++colour;
        }
    }
    EXPECT_GT(ink, 200);
    EXPECT_GT(colour, 2000);
    if (const char* keep = std::getenv("GAME_KEEP_SCREENSHOT")) RenderKit::SaveScreenshot(keep);
}

// A player's first stage with a title about to be completed: the bubble, the win, the title
// screen's free reward, then the shop in the next stage, where equipping the new pencil puts its
// skin on screen.
class RewardToShop : public AutoplayTest {
protected:
    Button* Find(const std::string& name) {
        for (Button* b : GameObject::FindObjectsOfType<Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    }
    void TapOn(Button* b) {
        ASSERT_TRUE(b);
        Vector3 corners[4];
        static_cast<RectTransform*>(b->transform())->GetWorldCorners(corners);
        const Vector3 p = Zarn::View::Manager::Object()->UICamera()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        Tap({p.x, p.y});
        Frames(20);  // a person's pace between taps
    }
    // Pixels of the pencil's picture near the pencil that are closer to `skin`'s body colour
    // than to the default pencil's.
    int SkinPixels(Color32 skin, Color32 other) {
        auto shot = RenderKit::Capture();
        if (!shot) return -1;
        Camera* cam = Camera::main();
        const Vector3 at = cam->WorldToScreenPoint(PencilControl::Instance()->transform()->position());
        auto dist = [](Color32 a, Color32 b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        int n = 0;
        for (int y = static_cast<int>(at.y) - 10; y < static_cast<int>(at.y) + 140; ++y)
            for (int x = static_cast<int>(at.x) - 140; x < static_cast<int>(at.x) + 140; ++x) {
                if (x < 0 || y < 0 || x >= shot->width() || y >= shot->height()) continue;
                const Color32 p = shot->GetPixel32(x, y);
                if (dist(p, skin) < 60 && dist(p, skin) < dist(p, other)) ++n;
            }
        return n;
    }
};

TEST_F(RewardToShop, ClaimedPencilIsEquippedInTheShopAndShowsInTheNextStage) {
    User::SetTitleProgress(1);  // one win from the next title
    Sdk::FirebaseSim::settings().remoteValues = {{"complete_level", "1"}};
    App::GameOptions options;
    options.autoplay = true;
    App::RegisterGame(options);
    FirebaseManager::instance();
    GameObject::Create("FirebaseRemoteConfigHelper")->AddComponent<FirebaseRemoteConfigHelper>();
    ASSERT_TRUE(RunUntil([] { return FirebaseRemoteConfigHelper::initSuccess.HasValue(); }));
    App::StartGame(options);
    ASSERT_TRUE(RunUntil([] { return Zarn::View::Manager::TopController() &&
                                     Zarn::View::Manager::TopController()->SceneName() == "ChatBox"; }));
    ASSERT_TRUE(PlayToWin(1));
    ASSERT_TRUE(RunUntil([] { return Zarn::View::Manager::TopController() &&
                                     Zarn::View::Manager::TopController()->SceneName() == "Complete2"; }));
    // The built-in player takes the free reward of the new title.
    ASSERT_TRUE(LevelShown(2));
    EXPECT_EQ(User::Rank(), 1);
    EXPECT_EQ(User::GetAmountItem("Pencil_01"), 1);
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), "Pencil_00");
    Frames(10);
    ASSERT_TRUE(PencilControl::Instance()->CurrentPencil());
    const Color32 red{232, 77, 71, 255}, black{38, 38, 46, 255};  // the two pencils' bodies
    const int before = SkinPixels(red, black);

    TapOn(Find("ShopButton"));
    ASSERT_TRUE(RunUntil([] { return Zarn::View::Manager::TopController()->SceneName() == "Shop"; }));
    Frames(30);
    ShopItem* entry = nullptr;
    for (ShopItem* e : GameObject::FindObjectsOfType<ShopItem>())
        if (e->itemData()->ItemID() == "Pencil_01") entry = e;
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->state(), ShopItem::State::Own);
    TapOn(entry->GetComponent<Button>());
    EXPECT_EQ(entry->state(), ShopItem::State::Equip);
    TapOn(Find("BackButton"));
    ASSERT_TRUE(RunUntil([] { return Gameplay() == Zarn::View::Manager::TopController(); }, 120));
    Frames(10);
    EXPECT_EQ(PencilControl::Instance()->CurrentPencil()->id, "Pencil_01");
    const int after = SkinPixels(red, black);
    EXPECT_LT(before, 20);
    EXPECT_GT(after, 150) << "before " << before;
    if (const char* keep = std::getenv("GAME_KEEP_SCREENSHOT")) RenderKit::SaveScreenshot(keep);
}

}  // namespace
