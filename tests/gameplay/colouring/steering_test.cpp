// Steering the pencil over a segment of a shipped stage with finger swipes: the swipe's scaling,
// the minimum and maximum speed, the angle range with its ease back, and "CanComplete".
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/MMEventManager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/colouring/PencilFollowFinger.h"
#include "gameplay/colouring/SegmentFillTexture.h"
#include "gameplay/colouring/SegmentFillTextureEvent.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/PencilControl.h"
#include "platform/physics2d.h"
#include "tests/screens/ScreensFixture.h"

using namespace ScreensTesting;

namespace {

const Vector2 kFinger{540, 900};  // on the picture, clear of every control

struct Sample {
    Vector3 swipe;     // the finger's movement the step read
    Vector2 velocity;  // the pencil's velocity the step set
    float angle;       // the pencil's angle the step set
};

class SteeringTest : public ScreensTest, public MMEventListener<SegmentFillTextureEvent> {
protected:
    void TearDown() override {
        MMEventManager::RemoveListener<SegmentFillTextureEvent>(this);
        ScreensTest::TearDown();
    }
    void OnMMEvent(SegmentFillTextureEvent e) override {
        canComplete += e.name == SegmentFillTextureEvent::CanComplete;
    }

    // Stage 2 with its chain moved on to the first segment step, a colour picked and the pencil
    // arrived in the segment, ready to be steered.
    CmFollowFinger* PaintFirstSegment() {
        Start(2);
        Frames(5);
        LinkCmBehavior& chain = Gameplay()->LinkCmBehavior();
        for (auto it = chain.cmBehaviors.begin(); it != chain.cmBehaviors.end(); ++it)
            if (auto* s = dynamic_cast<CmFollowFinger*>(it->get())) {
                chain.node = it;
                step = s;
                break;
            }
        if (!step) return nullptr;
        segment = step->Segment();
        if (!RunUntil([&] { return step->State() == CmFollowFinger::CmState::WaitForPickColor; }, 30)) return nullptr;
        SegmentFillTextureEvent::Trigger(SegmentFillTextureEvent::PickPattern, segment, 0);
        if (!RunUntil([&] { return step->State() == CmFollowFinger::CmState::Painting; }, 60)) return nullptr;
        PencilControl::Instance()->_thresholdChangeVel = 1000.0f;  // the velocity follows at once
        step->onDrawing += [this](Vector3) { held.push_back(Now()); };
        step->onCancelDraw += [this] { lifted.push_back(Now()); };
        MMEventManager::AddListener<SegmentFillTextureEvent>(this);
        return step;
    }
    Sample Now() const {
        PencilControl* pencil = PencilControl::Instance();
        return {FuncHelper::Instance()->SwipeScreenDelta(),
                pencil->gameObject()->GetComponent<Rigidbody2D>()->velocity(), pencil->transform()->eulerAngles().z};
    }
    PencilFollowFinger* Wiring() { return Gameplay()->_pencilFollowFinger.get(); }
    // Holds the finger and moves it by `perFrame` pixels every frame for `frames` frames.
    void Swipe(Vector2 perFrame, int frames) {
        Vector2 at = kFinger;
        PointerDown(at);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            at = at + perFrame;
            PointerMove(at);
            Frames(1);
        }
    }
    void Lift() {
        PointerUp(kFinger);
        Frames(1);
    }

    CmFollowFinger* step = nullptr;
    SegmentFillTexture* segment = nullptr;
    std::vector<Sample> held, lifted;
    int canComplete = 0;
};

struct SwipeCase {
    const char* name;
    float speed, minSpeed, maxSpeed;
    Vector2 perFrame;  // pixels
    enum { Moves, Still, Capped } expect;
};

class SwipeSteering : public SteeringTest, public ::testing::WithParamInterface<SwipeCase> {};

// v = swipe / 100 x Speed, zero below the minimum speed, shortened to the maximum in its own
// direction above it: checked on every held physics step.
TEST_P(SwipeSteering, VelocityFollowsTheScaledSwipeWithinItsLimits) {
    const SwipeCase c = GetParam();
    ASSERT_TRUE(PaintFirstSegment());
    Wiring()->_speed = c.speed;
    Wiring()->_minSpeed = c.minSpeed;
    Wiring()->_maxSpeed = c.maxSpeed;
    Swipe(c.perFrame, 40);
    Lift();
    int moving = 0;
    for (const Sample& s : held) {
        if (s.swipe.x == 0 && s.swipe.y == 0) continue;
        ++moving;
        Vector2 v(s.swipe.x / 100.0f * c.speed, s.swipe.y / 100.0f * c.speed);
        if (v.sqrMagnitude() < c.minSpeed * c.minSpeed)
            v = Vector2(0, 0);
        else if (v.sqrMagnitude() > c.maxSpeed * c.maxSpeed)
            v = v / v.magnitude() * c.maxSpeed;
        EXPECT_NEAR(s.velocity.x, v.x, 1e-4f) << s.swipe.x;
        EXPECT_NEAR(s.velocity.y, v.y, 1e-4f) << s.swipe.y;
        switch (c.expect) {
            case SwipeCase::Still: EXPECT_EQ(s.velocity.sqrMagnitude(), 0.0f); break;
            case SwipeCase::Capped: EXPECT_NEAR(s.velocity.magnitude(), c.maxSpeed, 1e-3f); break;
            case SwipeCase::Moves: EXPECT_GT(s.velocity.sqrMagnitude(), 0.0f); break;
        }
    }
    EXPECT_GT(moving, 25);
}

// A physics step (50 a second) sees one or two frames' movement: 1 pixel a frame with Speed 5
// is 0.05 or 0.1 a step.
INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeSteering,
    ::testing::Values(SwipeCase{"SlowSwipeBelowTheMinimumStaysStill", 5, 0.11f, 20, {1, 0}, SwipeCase::Still},
                      SwipeCase{"SlowSwipeAboveTheMinimumMoves", 5, 0.04f, 20, {1, 0}, SwipeCase::Moves},
                      SwipeCase{"FastSwipeIsCappedInItsDirection", 35, 0.2f, 20, {60, -30}, SwipeCase::Capped},
                      SwipeCase{"TheGamesOwnWiring", 35, 0.2f, 20, {-4, 3}, SwipeCase::Moves}),
    [](const auto& info) { return std::string(info.param.name); });

// Swipes to the right turn the pencil up to the top of its range and to the left down to the
// bottom, never past them; once lifted it turns 40 % of the way back to its resting angle per
// physics step.
TEST_F(SteeringTest, AngleStaysInItsRangeAndEasesBackWhenLifted) {
    ASSERT_TRUE(PaintFirstSegment());
    const float rest = segment->PencilEulerAngle();
    const Vector2 range = step->RotateRange();
    ASSERT_GT(range.x, 0.0f) << "a resting angle clear of the wrap at 0/360";
    ASSERT_LT(range.y, 360.0f);
    EXPECT_FLOAT_EQ(range.x, rest - 5);
    EXPECT_FLOAT_EQ(range.y, rest + 5);
    Swipe({20, 0}, 30);
    for (const Sample& s : held) {
        EXPECT_GE(s.angle, range.x - 1e-3f);
        EXPECT_LE(s.angle, range.y + 1e-3f);
    }
    EXPECT_NEAR(held.back().angle, range.y, 1e-3f);
    Lift();
    held.clear();
    Swipe({-20, 0}, 30);
    for (const Sample& s : held) {
        EXPECT_GE(s.angle, range.x - 1e-3f);
        EXPECT_LE(s.angle, range.y + 1e-3f);
    }
    EXPECT_NEAR(held.back().angle, range.x, 1e-3f);

    lifted.clear();
    Lift();
    Frames(10);
    ASSERT_GE(lifted.size(), 4u);
    float before = range.x;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(lifted[i].angle - rest, (before - rest) * 0.6f, 1e-3f) << i;
        EXPECT_EQ(lifted[i].velocity.sqrMagnitude(), 0.0f);  // the pencil stops at once
        before = lifted[i].angle;
    }
}

// A segment that becomes done while the finger is up raises "CanComplete" on the first held
// step after, and only once however long the finger stays down.
TEST_F(SteeringTest, CanCompleteComesOnTheNextHeldStepAndOnlyOnce) {
    ASSERT_TRUE(PaintFirstSegment());
    Swipe({3, 0}, 10);
    Lift();
    EXPECT_EQ(canComplete, 0);
    segment->CaculatorColor(Color(1, 1, 1, 0));  // the cover is painted away
    ASSERT_TRUE(segment->IsDone());
    Frames(20);
    EXPECT_EQ(canComplete, 0);
    held.clear();
    PointerDown(kFinger);
    ASSERT_TRUE(RunUntil([&] { return !held.empty(); }, 5));
    EXPECT_EQ(canComplete, 1);
    Swipe({3, 0}, 30);
    Lift();
    EXPECT_EQ(canComplete, 1);
}

}  // namespace
