// The line tracing step driven through the chain, physics step by physics step (0.02 s).
#include <cmath>

#include "gameplay/lines/PencilColor.h"
#include "platform/audio.h"
#include "platform/vibration.h"
#include "tests/gameplay/lines/LineStage.h"

using namespace Engine;
using LinesTesting::LineSpec;
using State = CmFollowPath::CmState;

namespace {

// Speed 4, length 10, tolerance 1; the overshoot runs on to the right.
LineSpec StraightLine() {
    // Speed and tolerance come from the defaults of LineSpec, so changing those would shift the
    // step counts expected below.
    LineSpec s;
    s.points = {{0, 0, 0}, {10, 0, 0}};
    s.overshoot = {{10, 0, 0}, {20, 0, 0}};
    return s;
}

// A drawn point with the physics step it was drawn in, so gaps between draws can be measured.
struct Draw {
    Vector3 at;
    int step;
};

class FollowPathTest : public LinesTesting::LineStage {
protected:
    void WireOne(const LineSpec& def) {
        Wire({def});
        step = Step(0);
        // Connected after Wire, which creates the step, and before any press, so draws holds the
        // line from its first point.
        step->onDrawing += [this](Vector3 p) { draws.push_back({p, physicsSteps}); };
        lines[0]->onFinishLine += [this](bool perfect) { grades.push_back(perfect); };
        ASSERT_TRUE(StepUntil([this] { return step->State() == State::Up; }));
    }
    // Presses and holds until the end of the line has been reached.
    void TraceToEnd() {
        // The finger stays down on return. A test that waits too long before lifting lets the
        // pencil run on into the overshoot.
        Press();
        ASSERT_TRUE(StepUntil([this] { return step->CanEndPath(); }));
    }
    void LiftAndFinish() {
        Lift();
        ASSERT_TRUE(StepUntil([this] { return step->IsComplete(); }));
    }

    CmFollowPath* step = nullptr;
    std::vector<Draw> draws;
    std::vector<bool> grades;
};

TEST_F(FollowPathTest, HeldPastTheEndRestsForTheGraceThenEntersTheOvershoot) {
    WireOne(StraightLine());
    // The pencil waits at the start of the line plus the distance delta of 0.5 on both axes.
    EXPECT_NEAR(PencilPos().x, 0.5f, 1e-5f);
    EXPECT_NEAR(PencilPos().y, 0.5f, 1e-5f);

    TraceToEnd();
    // 0.08 per step: the window (9, 11) is first entered at 9.04, on the 113th held step,
    // and that step places the pencil on the end point.
    ASSERT_EQ(draws.size(), 113u);
    EXPECT_NEAR(draws.back().at.x, 10.0f, 1e-4f);
    // The 112th step, 112 x 0.08 = 8.96, is still just short of the window.
    EXPECT_NEAR(draws[111].at.x, 8.96f, 1e-3f);
    const int reachedAt = draws.back().step;

    ASSERT_TRUE(StepUntil([this] { return draws.size() > 113; }));
    // 13 resting steps, then the overshoot at 0.26 s x 4 = 1.04.
    EXPECT_EQ(draws[113].step - reachedAt, 14);
    EXPECT_NEAR(draws[113].at.x, 11.04f, 1e-3f);
    EXPECT_NEAR(draws[113].at.y, 0.0f, 1e-4f);
    for (const Draw& d : draws) EXPECT_EQ(d.at.z, 0.0f);

    LiftAndFinish();
    // The pencil is more than the tolerance of 1 away from the end, so the line is graded once, as
    // wrong.
    ASSERT_EQ(grades, std::vector<bool>{false});
    EXPECT_EQ(controller->sessionData.wrongLine, 1);
}

TEST_F(FollowPathTest, LiftingDuringTheGraceGradesPerfect) {
    // The records outlive a single test, so earlier ones are cleared first.
    Vibration::ClearRecords();
    WireOne(StraightLine());
    TraceToEnd();
    // Six of the 13 resting steps, so the lift comes before the overshoot begins.
    Steps(6);  // still resting on the end point
    LiftAndFinish();
    ASSERT_EQ(grades, std::vector<bool>{true});
    EXPECT_EQ(controller->sessionData.perfectLine, 1);
    // Resting on the end point adds no draws.
    EXPECT_EQ(draws.size(), 113u);
    ASSERT_FALSE(Vibration::records().empty());
    EXPECT_EQ(Vibration::records().back().milliseconds, 150);
}

// Where the pencil stops, measured from the line's end, and the grade expected there.
struct GradeCase {
    float endDistance;
    bool perfect;
};
class FollowPathGradeTest : public FollowPathTest, public ::testing::WithParamInterface<GradeCase> {};

// The overshoot is short, so the pencil stops on its end, exactly this far from the line's end.
TEST_P(FollowPathGradeTest, TheGradeIsStrict) {
    const GradeCase c = GetParam();
    LineSpec def = StraightLine();
    // The path is at most 0.5 long, so the first overshoot distance of 1.04 already lies past it
    // and the pencil is held at its last point.
    def.overshoot = {{10, 0.5f, 0}, {10, c.endDistance, 0}};
    WireOne(def);
    TraceToEnd();
    ASSERT_TRUE(StepUntil([this] { return draws.size() > 113; }));
    Steps(1);
    EXPECT_EQ(PencilPos().y, c.endDistance);
    LiftAndFinish();
    // A distance equal to the tolerance fails: 1.0 is wrong and 0.99 is perfect.
    EXPECT_EQ(grades, std::vector<bool>{c.perfect});
}
INSTANTIATE_TEST_SUITE_P(Lines, FollowPathGradeTest, ::testing::Values(GradeCase{1.0f, false}, GradeCase{0.99f, true}));

TEST_F(FollowPathTest, AnOvershootPointOutsideTheLevelBoundHoldsThePencilAndItsTime) {
    // The first overshoot point would be x = 11.04, which this bound refuses.
    controller->_rectBound = Rect(-20, -20, 30.5f, 40);  // x up to 10.5
    WireOne(StraightLine());
    TraceToEnd();
    // Well beyond the 13 resting steps, so the missing draws come from the bound and not from the
    // rest.
    Steps(30);
    EXPECT_EQ(draws.size(), 113u);
    const float held = step->TravelSubPathTime();
    // The overshoot time stops at 13 x 0.02 s, where the refused point lies, and does not build up
    // while the finger is held.
    EXPECT_NEAR(held, 0.26f, 1e-5f);
    Steps(10);
    EXPECT_EQ(step->TravelSubPathTime(), held);
    EXPECT_NEAR(PencilPos().x, 10.0f, 1e-4f);
    LiftAndFinish();
    // The pencil has stayed on the end point, so even a long hold is graded perfect.
    EXPECT_EQ(grades, std::vector<bool>{true});
}

struct SpeedCase {
    float speed;
    bool lowered;
};
class FollowPathSpeedTest : public FollowPathTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FollowPathSpeedTest, ASpeedThatCouldStepOverTheEndWindowIsLoweredWithAnError) {
    const SpeedCase c = GetParam();
    LineSpec def = StraightLine();
    def.speed = c.speed;
    WireOne(def);
    EXPECT_EQ(log.Contains(LogType::Error, "Line_1"), c.lowered);
    if (c.lowered)
        EXPECT_LT(step->Speed() * 0.02f, 2.0f);
    else
        EXPECT_EQ(step->Speed(), c.speed);
    TraceToEnd();
    EXPECT_NEAR(draws.back().at.x, 10.0f, 1e-4f);
    LiftAndFinish();
    EXPECT_EQ(grades, std::vector<bool>{true});
}
INSTANTIATE_TEST_SUITE_P(Lines, FollowPathSpeedTest,
                         ::testing::Values(SpeedCase{99.0f, false}, SpeedCase{100.0f, true}, SpeedCase{400.0f, true}));

TEST_F(FollowPathTest, LiftingBeforeTheEndLiftsThePencilAndAPressContinuesTheLine) {
    WireOne(StraightLine());
    int cancels = 0;
    step->onCancelDraw += [&] { ++cancels; };
    Press();
    // Twenty steps of 0.08 bring the pencil to 1.6, far from the end window.
    ASSERT_TRUE(StepUntil([this] { return draws.size() == 20; }));
    const Vector3 touched = PencilPos();
    const float travelled = step->TravelPathTime();
    Lift();
    ASSERT_TRUE(StepUntil([this] { return step->State() == State::MovingUp; }));
    EXPECT_EQ(cancels, 1);
    ASSERT_TRUE(StepUntil([this] { return step->State() == State::Up; }, 10));
    // The pencil rises from the point where it stopped, not from the start of the line.
    EXPECT_NEAR(PencilPos().x, touched.x + 0.5f, 1e-4f);
    EXPECT_NEAR(PencilPos().y, touched.y + 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(PencilControl::Instance()->CurrentPencil()->transform()->localScale().x, 1.0f);
    // The travelled time survives the lift, and this is what lets the next press continue.
    EXPECT_EQ(step->TravelPathTime(), travelled);

    Press();
    ASSERT_TRUE(StepUntil([this] { return draws.size() == 21; }));
    // The first draw after the new press is one ordinary step further, with no gap and no repeated
    // point.
    EXPECT_NEAR(draws.back().at.x, draws[19].at.x + 0.08f, 1e-3f);
    // Both presses are counted, the one that continues the line too.
    EXPECT_EQ(controller->sessionData.total_line_tap, 2);
}

TEST_F(FollowPathTest, IdleForFiveSecondsSignalsOnceAndTheNextPressOnce) {
    WireOne(StraightLine());
    int idle = 0, back = 0, idleAt = -1;
    step->onPlayerNoActive += [&] {
        ++idle;
        idleAt = physicsSteps;
    };
    step->onPlayerReActive += [&] { ++back; };
    const int upAt = physicsSteps;
    // 400 steps are 8 s, enough to pass the limit and to see that the signal is not repeated on
    // the following steps.
    Steps(400);
    EXPECT_EQ(idle, 1);
    // The timer adds 0.02 per lifted step and fires once it is above 5.
    float t = 0;
    int expected = 0;
    // The steps are counted with the same float additions, because rounding in the sum decides on
    // which step it first passes 5. A plain 5 / 0.02 could be off by one.
    while (t <= 5.0f) {
        t += 0.02f;
        ++expected;
    }
    EXPECT_EQ(idleAt - upAt, expected);
    // The hint appears with the idle signal and goes again at the next press.
    EXPECT_TRUE(controller->_holdToDraw->activeSelf());

    Press();
    Steps(3);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(controller->_holdToDraw->activeSelf());
}

TEST_F(FollowPathTest, ClosedLineEndsNextToItsStart) {
    LineSpec def;
    def.points = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    def.closed = true;
    def.overshoot = {{0, 0, 0}, {0, 1, 0}};
    WireOne(def);
    TraceToEnd();
    // The last side leads back to the start, but the pencil is placed 0.1 along the first side and
    // not on the start point itself.
    EXPECT_NEAR(draws.back().at.x, 0.1f, 1e-3f);
    EXPECT_NEAR(draws.back().at.y, 0.0f, 1e-3f);
}

TEST_F(FollowPathTest, AResetWhileTheLineSoundLoopsStopsIt) {
    WireOne(StraightLine());
    Press();
    ASSERT_TRUE(StepUntil([this] { return draws.size() == 10; }));
    Frames(1);
    ASSERT_FALSE(AudioDebug::Playing("Lining").empty());
    // The finger is still down here, so it is the reset and not a lift that has to stop the sound.
    controller->LinkCmBehavior().Undo();
    Frames(1);
    EXPECT_TRUE(AudioDebug::Playing("Lining").empty());
    // The step starts over by sending the pencil back to the start of the line.
    EXPECT_EQ(step->State(), State::MoveToStartPos);
}

}  // namespace
