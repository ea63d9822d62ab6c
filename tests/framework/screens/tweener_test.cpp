/*
 * Checks easing curves as plain functions and the life of a running tween. The curve cases pass
 * start, end and progress to the function that GetEasingFunction returns and compare the result
 * with a known value. The tween tests attach a Recorder, whose overrides log what the base class
 * calls, then advance frames and inspect the recorded steps and end count.
 */
#include "framework/screens/Tweener.h"

#include <cmath>
#include <vector>

#include "tests/support/EngineFixture.h"

using Zarn::View::Tweener;
using Ease = Tweener::EaseType;

namespace {

// value is the progress handed to the curve and may lie outside 0 to 1, which is how clamping is
// tested.
struct EaseCase {
    Ease type;
    float start, end, value, expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchesTheCurve) {
    const EaseCase& c = GetParam();
    const float got = Tweener::GetEasingFunction(c.type)(c.start, c.end, c.value);
    // The tolerance is relative above 1 and absolute below: 12.5 allows 2.5e-5, while 0.0625 still
    // allows 2e-6.
    EXPECT_NEAR(got, c.expected, 2e-6f * std::max(1.0f, std::fabs(c.expected)))
        << "curve " << static_cast<int>(c.type) << " at " << c.value;
}

// End points of every curve from 0 to 1, including those that fall short of an end.
std::vector<EaseCase> EndPoints() {
    std::vector<EaseCase> out;
    // Covers enum values 0 to 31. A curve added to the table needs this bound raised, and the
    // out-of-table case that uses 32 moved.
    for (int i = 0; i < 32; ++i) {
        const Ease t = static_cast<Ease>(i);
        float at0 = 0.0f, at1 = 1.0f;
        if (t == Ease::easeInExpo) at0 = 0.0009765625f;  // 2^-10
        if (t == Ease::easeOutExpo) at1 = 0.9990234375f;
        // Each half of this curve spans half the range, so the gap at either end is 2^-11, half
        // that of the one-sided curves.
        if (t == Ease::easeInOutExpo) {
            at0 = 0.00048828125f;
            at1 = 0.99951171875f;  // never quite reaches its end
        }
        out.push_back({t, 0.0f, 1.0f, 0.0f, at0});
        out.push_back({t, 0.0f, 1.0f, 1.0f, at1});
    }
    return out;
}
INSTANTIATE_TEST_SUITE_P(EndPoints, EaseValues, ::testing::ValuesIn(EndPoints()));

INSTANTIATE_TEST_SUITE_P(MidValues, EaseValues,
                         ::testing::Values(EaseCase{Ease::easeInQuad, 10.0f, 20.0f, 0.5f, 12.5f},
                                           EaseCase{Ease::easeInOutQuad, 0.0f, 1.0f, 0.75f, 0.875f},
                                           EaseCase{Ease::easeOutCubic, 0.0f, 1.0f, 0.5f, 0.875f},
                                           EaseCase{Ease::easeInOutQuart, 0.0f, 2.0f, 0.25f, 0.0625f},
                                           EaseCase{Ease::easeOutQuint, 0.0f, 1.0f, 0.5f, 0.96875f},
                                           EaseCase{Ease::easeInOutSine, 0.0f, 1.0f, 0.5f, 0.5f},
                                           EaseCase{Ease::easeInOutCirc, 0.0f, 1.0f, 0.25f, 0.0669873f},
                                           EaseCase{Ease::easeOutBounce, 0.0f, 1.0f, 0.5f, 0.765625f},
                                           EaseCase{Ease::easeInOutBounce, 0.0f, 1.0f, 0.25f, 0.1171875f},
                                           EaseCase{Ease::easeInBack, 0.0f, 1.0f, 0.5f, -0.0876975f},
                                           EaseCase{Ease::easeOutBack, 0.0f, 1.0f, 0.5f, 1.0876975f},
                                           EaseCase{Ease::easeOutElastic, 0.0f, 1.0f, 0.5f, 1.015625f},
                                           EaseCase{Ease::easeInElastic, 0.0f, 1.0f, 0.5f, -0.015625f},
                                           // linear and spring clamp the progress; the others do not
                                           EaseCase{Ease::linear, 0.0f, 1.0f, 1.5f, 1.0f},
                                           EaseCase{Ease::spring, 0.0f, 1.0f, 1.5f, 1.0f},
                                           EaseCase{Ease::linear, 2.0f, 4.0f, -1.0f, 2.0f},
                                           EaseCase{Ease::easeInQuad, 0.0f, 1.0f, 2.0f, 4.0f},
                                           // outside the table: linear
                                           EaseCase{static_cast<Ease>(32), 0.0f, 1.0f, 0.25f, 0.25f},
                                           EaseCase{static_cast<Ease>(40), 0.0f, 1.0f, 1.5f, 1.0f}));

TEST(EaseCurves, BounceAtItsEndIsOne) {
    EXPECT_FLOAT_EQ(Tweener::easeOutBounce(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(Tweener::GetEasingFunction(static_cast<Ease>(40)), &Tweener::linear);
}

TEST(EaseCurves, ClerpTakesTheShorterArc) {
    // From 350 to 10 the short way is +20, so halfway is 360, which is not wrapped to 0. The
    // reverse trip goes 10 - 10 = 0.
    EXPECT_FLOAT_EQ(Tweener::clerp(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Tweener::clerp(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Tweener::clerp(0.0f, 90.0f, 0.5f), 45.0f);
}

// Records what the base hands to its overridable operations.
class Recorder : public Tweener {
public:
    struct Step {
        float progress;
        float now;
    };
    std::vector<Step> steps;
    int ends = 0;
    float playedAt = 0.0f;
    // The time is stored with the progress so that a test can tell which frame first passed the
    // duration.
    void ApplyProgress(float progress) override { steps.push_back({progress, Engine::Time::realtimeSinceStartup()}); }
    void OnEndAnimation() override { ++ends; }
    // The base call starts the tween; the time stamped after it is the origin for the elapsed
    // times checked below.
    void Play() override {
        Tweener::Play();
        playedAt = Engine::Time::realtimeSinceStartup();
    }
};

class TweenerTest : public EngineTesting::EngineTest {
protected:
    // Sets the duration and lets one frame pass, so the component has been through a frame before
    // a test calls Play.
    Recorder* Make(float duration) {
        auto* r = Engine::GameObject::Create("tween")->AddComponent<Recorder>();
        r->SetAnimationDuration(duration);
        Frames(1);
        return r;
    }
};

TEST_F(TweenerTest, RunsOnRealTimeToExactlyOneAndEndsOnce) {
    // With scaled time stopped, progress can only come from the real-time clock.
    Engine::Time::SetTimeScale(0.0f);
    Recorder* r = Make(0.283f);
    r->Play();
    ASSERT_TRUE(RunUntil([&] { return r->ends > 0; }, 60));
    // Extra frames give a second end callback the chance to show up.
    Frames(3);
    EXPECT_EQ(r->ends, 1);
    EXPECT_FALSE(r->isPlaying());
    // The last check indexes size() - 2, so two steps are a precondition and not just an
    // expectation.
    ASSERT_GE(r->steps.size(), 2u);
    for (size_t i = 1; i < r->steps.size(); ++i) EXPECT_GE(r->steps[i].progress, r->steps[i - 1].progress);
    EXPECT_EQ(r->steps.back().progress, 1.0f);
    // The end comes on the first frame on which the duration has passed, not later.
    EXPECT_GE(r->steps.back().now - r->playedAt, 0.283f);
    // The step before the last must still fall short. At 60 frames a second, 16 frames make 0.267
    // s and 17 make 0.2833 s, so the end belongs to the seventeenth.
    EXPECT_LT(r->steps[r->steps.size() - 2].now - r->playedAt, 0.283f);
}

// Elapsed time divided by a zero duration has no usable value, so the first frame must go straight
// to 1 and end; later frames add nothing.
TEST_F(TweenerTest, ZeroDurationCompletesAtOnceAtFullProgress) {
    Recorder* r = Make(0.0f);
    r->Play();
    Frames(1);
    ASSERT_EQ(r->steps.size(), 1u);
    EXPECT_EQ(r->steps[0].progress, 1.0f);
    EXPECT_EQ(r->ends, 1);
    Frames(2);
    EXPECT_EQ(r->steps.size(), 1u);
}

TEST_F(TweenerTest, PlayRestartsAndStopEndsWithOrWithoutCallback) {
    Recorder* r = Make(0.5f);
    r->Play();
    Frames(10);
    r->Play();
    Frames(1);
    // Without a restart, eleven frames would give about 0.18 / 0.5 = 0.37; one frame after the
    // second Play gives about 0.03.
    EXPECT_LT(r->steps.back().progress, 0.1f);
    r->Stop(false);
    EXPECT_EQ(r->ends, 0);
    const size_t applied = r->steps.size();
    // Forty frames outlast the 0.5 s duration, so a tween that was still running would have added
    // steps.
    Frames(40);
    EXPECT_EQ(r->steps.size(), applied);
    r->Play();
    // No frame passes between Play and Stop, so the end callback has to run inside Stop itself.
    r->Stop(true);
    EXPECT_EQ(r->ends, 1);
}

}  // namespace
