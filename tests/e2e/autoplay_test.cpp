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

}  // namespace
