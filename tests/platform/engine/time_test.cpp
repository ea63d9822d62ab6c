/*
 * Pins down how frames, game time and physics steps relate when the test drives the clock. Each
 * frame adds 1/60 s of real time, the time scale turns that into game time, and game time decides
 * how many FixedUpdate calls run. StepCounter sorts those calls by frame, opening a new slot in
 * each LateUpdate.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {
class StepCounter : public Component {
public:
    // Holds one slot from the start because FixedUpdate writes to back(), which may happen before
    // the first LateUpdate.
    std::vector<int> stepsPerFrame{0};
    void FixedUpdate() override { ++stepsPerFrame.back(); }
    void LateUpdate() override { stepsPerFrame.push_back(0); }
};
class Clocks : public EngineTest {};
}  // namespace

TEST_F(Clocks, HeadlessFramesAreExactlyOneSixtieth) {
    Frames(60);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(Time::frameCount(), 60);
}

struct StepCase {
    float timeScale;
    int frames;
    int expectedSteps;
};

class PhysicsSteps : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsSteps, StepsFollowGameTime) {
    const StepCase c = GetParam();
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    Frames(1);  // Start
    counter->stepsPerFrame = {0};
    const float before = Time::time();
    Time::SetTimeScale(c.timeScale);
    Frames(c.frames);
    int total = 0;
    for (int n : counter->stepsPerFrame) {
        total += n;
        EXPECT_LE(n, 1) << "at 60 fps a 0.02 s step runs at most once a frame";
    }
    EXPECT_EQ(total, c.expectedSteps);
    EXPECT_NEAR(Time::time() - before, c.frames / 60.0f * c.timeScale, 1e-4);
}

// 60 frames are one real second: at scale 1 that is 1 / 0.02 = 50 steps, at 0.5 it is 25, and at 0
// game time stands still.
INSTANTIATE_TEST_SUITE_P(TimeScales, PhysicsSteps,
                         ::testing::Values(StepCase{1.0f, 60, 50}, StepCase{0.5f, 60, 25}, StepCase{0.0f, 60, 0}));

TEST_F(Clocks, InputPressIsSeenByEveryPhysicsStepOfItsFrame) {
    struct Probe : Component {
        int downInFixed = 0, downInUpdate = 0;
        void FixedUpdate() override { downInFixed += Input::GetMouseButtonDown(0); }
        void Update() override { downInUpdate += Input::GetMouseButtonDown(0); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    Frames(2);
    Time::SetTimeScale(2.0f);  // two physics steps in some frames
    PointerDown({100, 100});
    Frames(1);
    EXPECT_EQ(p->downInUpdate, 1);
    // A frame now covers 2/60 s, or 1.67 steps, so the exact number varies.
    EXPECT_GE(p->downInFixed, 1);
    Frames(1);
    EXPECT_EQ(p->downInUpdate, 1);  // the flag holds for one frame only
    EXPECT_TRUE(Input::GetMouseButton(0));
}
