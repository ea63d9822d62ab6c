// The line demo scene: a scripted finger traces its first line and the chain moves on.
#include "app/demo/LineDemo.h"

#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/CmFollowPath.h"
#include "platform/render.h"
#include "platform/ui/UiKit.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// Runs the demo scene with real frames and waits on conditions instead of fixed times, so each
// step starts only when the line has reached the state it needs.
class LineDemoTest : public EngineTesting::EngineTest {};

TEST_F(LineDemoTest, TheFirstLineCanBeTracedAndTheNextOneStarts) {
    UiKit::Install();
    App::RegisterLineDemo();
    SceneManager::LoadScene("LineDemo");
    GameplayController* controller = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        controller = GameObject::FindObjectOfType<GameplayController>();
        return controller && controller->LinkCmBehavior().Current();
    }));
    auto* first = dynamic_cast<CmFollowPath*>(controller->LinkCmBehavior().Current());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Line_1");
    ASSERT_TRUE(RunUntil([&] { return first->State() == CmFollowPath::CmState::Up; }));

    // The pointer goes down once the line is Up and is never moved: holding it at one point is
    // enough to carry the line to where it can end. Releasing waits for CanEndPath, and the result
    // counts as one perfect line.
    PointerDown({540, 960});
    ASSERT_TRUE(RunUntil([&] { return first->CanEndPath(); }));
    PointerUp({540, 960});
    ASSERT_TRUE(RunUntil([&] { return first->IsComplete(); }));
    EXPECT_EQ(controller->sessionData.perfectLine, 1);
    // Completion and the move to the next line are separate steps, so the chain is asked again
    // until Line_2 is current.
    ASSERT_TRUE(RunUntil([&] {
        auto* now = dynamic_cast<CmFollowPath*>(controller->LinkCmBehavior().Current());
        return now && now->name == "Line_2";
    }));
    EXPECT_FALSE(log.Contains(LogType::Error, ""));
}

}  // namespace
