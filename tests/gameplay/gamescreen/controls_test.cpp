// The in-play controls of the gameplay controller on a chain of stand-in steps.
#include <functional>
#include <memory>
#include <vector>

#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/GameplayHooks.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;

namespace {

// A step that completes after `steps` physics steps and counts its resets.
class CountingStep : public CmBehavior {
public:
    // The default is far beyond the frames these tests run, so a step stays current until a test
    // lowers the number.
    int steps = 1000000;
    int runs = 0;
    int resets = 0;
    void Initialized() override { _initialized = true; }
    void CmFixedUpdate() override {
        // The count goes up before it is compared, so with steps = 2 the second run completes the
        // step.
        if (++runs >= steps) _isComplete = true;
        _drawSomething = true;
    }
    void Reset() override {
        ++resets;
        runs = 0;
        _isComplete = false;
    }
    void Dispose() override {}
};

class ControlsTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        // The hint object is made by hand here, and the last test reads its active state.
        controller->_holdToDraw = GameObject::Create("HoldToDraw");
        for (int i = 0; i < 2; ++i) {
            steps.push_back(std::make_shared<CountingStep>());
            // The chain and the fixture share ownership, so a test can still read a step's
            // counters after the chain has moved on.
            controller->LinkCmBehavior().cmBehaviors.push_back(steps.back());
        }
        // The interstitial answers only when the test says so.
        GameplayHooks::requestAndShowInterstitial = [this](int, GameplayHooks::BoolCallback display,
                                                           GameplayHooks::BoolCallback) { pending.push_back(display); };
    }
    void Answer() {
        // The list is moved out before the calls, so a callback that asked for another advert
        // would append to the emptied list and not disturb this loop.
        auto calls = std::move(pending);
        for (auto& c : calls) c(true);
    }

    GameplayController* controller = nullptr;
    std::vector<std::shared_ptr<CountingStep>> steps;
    std::vector<GameplayHooks::BoolCallback> pending;
};

TEST_F(ControlsTest, UndoWaitsForTheAdvertAndResetsTheStepPressedOn) {
    Frames(10);
    controller->Undo();
    controller->Undo();
    // Both presses are counted at once, while the two resets wait for their own adverts.
    EXPECT_EQ(controller->sessionData.backStepTotal, 2);
    EXPECT_EQ(steps[0]->resets, 0);
    Answer();
    EXPECT_EQ(steps[0]->resets, 2);
}

TEST_F(ControlsTest, UndoAnsweredAfterTheStepChangedDoesNothing) {
    // Five runs let the first step finish while the advert is still pending.
    steps[0]->steps = 5;
    Frames(2);
    controller->Undo();
    ASSERT_TRUE(RunUntil([this] { return controller->LinkCmBehavior().Current() == steps[1].get(); }));
    Answer();
    EXPECT_EQ(steps[0]->resets, 0);
    EXPECT_EQ(steps[1]->resets, 0);
    // The press stays counted although its reset was dropped.
    EXPECT_EQ(controller->sessionData.backStepTotal, 1);
}

TEST_F(ControlsTest, UndoAfterTheChainCompletedLeavesThePicture) {
    steps[0]->steps = 2;
    steps[1]->steps = 2;
    ASSERT_TRUE(RunUntil([this] { return controller->LinkCmBehavior().isComplete(); }));
    controller->Undo();
    Answer();
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(steps[1]->resets, 0);
    // A press after the last step has completed is not counted, and the finished step keeps its
    // completed state.
    EXPECT_EQ(controller->sessionData.backStepTotal, 0);
    EXPECT_TRUE(steps[1]->IsComplete());
}

TEST_F(ControlsTest, HoldToDrawHintKeepsOnePulse) {
    // Tweens are counted against a starting value because others may be running. Showing the hint
    // twice adds one tween, and hiding it takes that one away.
    const int before = Tweens::ActiveCount();
    controller->ToogleHoldToDrawText(true);
    controller->ToogleHoldToDrawText(true);
    EXPECT_EQ(Tweens::ActiveCount(), before + 1);
    controller->ToogleHoldToDrawText(false);
    EXPECT_EQ(Tweens::ActiveCount(), before);
    EXPECT_FALSE(controller->_holdToDraw->activeSelf());
}

}  // namespace
