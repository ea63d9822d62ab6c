// Whole stages played headless by the built-in player, from the stage data to the next stage.
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameScenes.h"
#include "framework/screens/Manager.h"
#include "gameplay/CmFollowFinger.h"
#include "gameplay/CmFollowPath.h"
#include "gameplay/GameplayController.h"
#include "gameplay/PencilControl.h"
#include "gameplay/SegmentFillTexture.h"
#include "platform/engine.h"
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

class AutoplayTest : public EngineTesting::EngineTest {
protected:
    // Where a run that did not reach the win stopped.
    void Report() {
        std::string where = "frame " + std::to_string(Time::frameCount());
        if (auto* top = dynamic_cast<GameplayController*>(Zarn::View::Manager::TopController())) {
            CmBehavior* step = top->LinkCmBehavior().Current();
            where += ", stage " + std::to_string(top->Scene_Data().stageId) + ", step " + (step ? step->name : "none");
            if (auto* line = dynamic_cast<CmFollowPath*>(step)) where += std::string(" ") + ToString(line->State());
            if (auto* seg = dynamic_cast<CmFollowFinger*>(step)) {
                where += std::string(" ") + ToString(seg->State());
                where += " ratio " + std::to_string(seg->Segment()->RatioFilling()) + " done " + std::to_string(seg->Segment()->IsDone());
                auto p = PencilControl::Instance()->transform()->position();
                where += " pencil " + std::to_string(p.x) + "," + std::to_string(p.y);
                auto m = Input::mousePosition();
                where += " mouse " + std::to_string(m.x) + "," + std::to_string(m.y) + " held " + std::to_string(Input::GetMouseButton(0));
            }
        }
        ADD_FAILURE() << where;
        for (const auto& l : log.lines())
            if (l.type != LogType::Log) ADD_FAILURE() << l.text;
    }

    // Plays level `level` until the profile has moved past it; false when it never does.
    bool PlayToWin(int level, int maxFrames) {
        App::GameOptions options;
        options.level = level;
        options.autoplay = true;
        App::RegisterGame(options);
        App::StartGame(options);
        const bool won = RunUntil([level] { return User::StageId() == level + 1; }, maxFrames);
        if (!won) Report();
        return won;
    }
};

TEST_F(AutoplayTest, FirstStagePlaysToTheWin) {
    ASSERT_TRUE(PlayToWin(1, 60 * 120));
    // The level-complete path loads the next stage.
    ASSERT_TRUE(RunUntil([] {
        auto* top = dynamic_cast<GameplayController*>(Zarn::View::Manager::TopController());
        return top && top->Scene_Data().stageId == 2;
    }, 60 * 10));
    const std::string events = ReadFile(dataDir + "/analytics.jsonl");
    EXPECT_NE(events.find("\"Gameplay_Show\""), std::string::npos);
    EXPECT_NE(events.find("\"Gameplay_Win_Stage_1\""), std::string::npos);
    EXPECT_NE(events.find("\"Coloring_Done_Stage_1\""), std::string::npos);
}

}  // namespace
