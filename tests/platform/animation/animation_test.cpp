/*
 * Steps the engine a set number of frames and compares the transform values that curves, clip
 * players and state-driven animators leave behind. A frame is 1/60 s, so 15 frames span 0.25 s and
 * the expected values can be worked out by hand. The panel fixture builds its player with
 * automatic play off and the bubble fixture leaves its animator disabled, so nothing moves until a
 * test asks for it. Tests that set the time scale to 0 separate game time from unscaled time.
 */
#include "platform/animation.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

// Times before the first key or after the last take that end key's value, so the linear curve
// gives 0 both at -1 and at 9.
TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    const AnimationCurve linear = AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}});
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The infinite tangent makes the first key hold its value: t = 0.99 still gives 3, and the
    // jump to 7 comes exactly at t = 1.
    AnimationCurve step({Keyframe(0, 3, 0, INFINITY), Keyframe(1, 7)});
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    // The eased curve follows 3t^2 - 2t^3, so t = 0.1 gives 0.03 - 0.002 = 0.028. On the linear
    // curve t = 1.5 lies halfway down from 10 to 0, hence 5.
    const Case cases[] = {
        {&linear, -1.0f, 0.0f},  {&linear, 0.25f, 2.5f}, {&linear, 1.0f, 10.0f},
        {&linear, 1.5f, 5.0f},   {&linear, 9.0f, 0.0f},  {&smooth, 0.5f, 0.5f},
        {&smooth, 0.1f, 0.028f}, {&step, 0.99f, 3.0f},   {&step, 1.0f, 7.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f);
    }
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_EQ(linear.EndTime(), 2.0f);
}

class AnimationTest : public EngineTest {
protected:
    // A panel that scales in and lifts its child: "Show" over 0.25 s, "Hide" back over 0.25 s.
    GameObject* panel = nullptr;
    GameObject* child = nullptr;
    Animation* anim = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        panel = GameObject::Create("Panel");
        child = GameObject::Create("Label", panel->transform());
        auto show = std::make_shared<AnimationClip>("Show");
        // The first two curves scale the panel itself, and the third lifts its child named Label
        // from -100 to 0 over the same 0.25 s.
        show->SetCurve("", AnimProperty::LocalScaleX, AnimationCurve::Linear({{0, 0}, {0.25f, 1}}))
            .SetCurve("", AnimProperty::LocalScaleY, AnimationCurve::Linear({{0, 0}, {0.25f, 1}}))
            .SetCurve("Label", AnimProperty::LocalPositionY, AnimationCurve::Linear({{0, -100}, {0.25f, 0}}));
        auto hide = std::make_shared<AnimationClip>("Hide");
        // No object matches the path Missing/Child, so playing this clip also shows that a curve
        // without a target does not hold up the others.
        hide->SetCurve("", AnimProperty::LocalScaleX, AnimationCurve::Linear({{0, 1}, {0.25f, 0}}))
            .SetCurve("", AnimProperty::LocalScaleY, AnimationCurve::Linear({{0, 1}, {0.25f, 0}}))
            .SetCurve("Missing/Child", AnimProperty::LocalScaleX, AnimationCurve::Constant(0, 0.25f, 5));
        anim = panel->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->AddClip(show);
        anim->AddClip(hide);
    }
    float ScaleX() const { return panel->transform()->localScale().x; }
};

TEST_F(AnimationTest, ShowAndHideEndOnTheirLastPose) {
    ASSERT_TRUE(anim->Play("Show"));
    EXPECT_TRUE(anim->isPlaying());
    // 8 frames are about 0.133 s, so the scale is near 0.53. The checks ask only that it lies
    // strictly between the two poses.
    Frames(8);
    EXPECT_GT(ScaleX(), 0.0f);
    EXPECT_LT(ScaleX(), 1.0f);
    Frames(7);  // 15 frames: 0.25 s
    // Exact equality requires the last key itself to be written when the clip ends, not a value
    // one rounding error short of it.
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(child->transform()->localPosition().y, 0.0f);
    EXPECT_FALSE(anim->IsPlaying("Show"));
    EXPECT_FALSE(anim->isPlaying());

    anim->Play("Hide");
    Frames(15);
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_EQ(panel->transform()->localScale().y, 0.0f);
    EXPECT_FALSE(anim->isPlaying());
    Frames(5);
    EXPECT_EQ(ScaleX(), 0.0f);  // stays at the end pose

    // No clip of this name was added, so Play reports false.
    EXPECT_FALSE(anim->Play("Bounce"));
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOther) {
    anim->Play("Show");
    Frames(5);
    // Show is only 5 of its 15 frames in, and no Stop is called: starting Hide is enough to end
    // it.
    anim->Play("Hide");
    EXPECT_FALSE(anim->IsPlaying("Show"));
    EXPECT_TRUE(anim->IsPlaying("Hide"));
}

TEST_F(AnimationTest, SpeedSetsHowLongAClipTakes) {
    // A clip made to last 0.5 s whatever its authored length, as the screen animations do.
    AnimationClipState* show = (*anim)["Show"];
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->length(), 0.25f);
    // 0.25 / 0.5 gives speed 0.5, so 15 frames cover 0.125 s of the clip, half its length, and 30
    // frames finish it.
    show->speed = show->length() / 0.5f;
    anim->Play("Show");
    Frames(15);
    EXPECT_NEAR(ScaleX(), 0.5f, 1e-4f);
    EXPECT_NEAR(show->normalizedTime(), 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, SamplePosesAtTheStateTimeWithoutAdvancing) {
    anim->Play("Show");
    AnimationClipState* show = anim->GetState("Show");
    show->SetNormalizedTime(0);
    // Sample writes the pose for the state's time within the call, with no frame run. Stop then
    // leaves that pose in place.
    anim->Sample();
    anim->Stop();
    EXPECT_EQ(ScaleX(), 0.0f);  // the clip's first pose
    EXPECT_EQ(child->transform()->localPosition().y, -100.0f);
    EXPECT_FALSE(anim->isPlaying());
    Frames(10);
    EXPECT_EQ(ScaleX(), 0.0f);

    // A driver that sets the time itself each frame (real-time screen transitions) is posed
    // at that time even while game time stands still.
    Time::SetTimeScale(0);
    // Setting enabled by hand takes the place of Play here. Time scale 0 adds nothing to the time,
    // so the next frame poses the clip at 0.6 of its length, where the 0 to 1 curve gives 0.6.
    show->enabled = true;
    show->SetNormalizedTime(0.6f);
    Frames(1);
    EXPECT_NEAR(ScaleX(), 0.6f, 1e-5f);
}

TEST_F(AnimationTest, RealTimePlayersRunAtTimeScaleZero) {
    Time::SetTimeScale(0);
    anim->Play("Show");
    // With game time stopped the clip waits on its first key but still counts as playing. After
    // the switch to unscaled time, 15 frames carry it through its full 0.25 s.
    Frames(15);
    EXPECT_EQ(ScaleX(), 0.0f);
    EXPECT_TRUE(anim->isPlaying());
    anim->useUnscaledTime = true;
    Frames(15);
    EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(AnimationTest, DefaultClipPlaysByItselfAtStartAndLoopsWhenAskedTo) {
    auto spin = std::make_shared<AnimationClip>("Spin");
    spin->wrapMode = WrapMode::Loop;
    spin->SetCurve("", AnimProperty::LocalEulerZ, AnimationCurve::Linear({{0, 0}, {1, 360}}));
    GameObject* wheel = GameObject::Create("Wheel");
    auto* a = wheel->AddComponent<Animation>();
    // Setting the clip before the first frame is enough: neither AddClip nor Play is called, and
    // automatic play keeps its default.
    a->clip = spin;
    Frames(90);  // started on the first frame, 1.5 turns by now give or take a frame
    EXPECT_TRUE(a->IsPlaying("Spin"));
    // 1.5 s at 360 degrees a second is 540, which wraps to 180. One frame turns the wheel by 6
    // degrees, so the tolerance allows for a single frame.
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 180.0f, 6.1f);
}

TEST_F(AnimationTest, DestroyedOrInactivePlayersStop) {
    anim->Play("Show");
    Frames(3);
    panel->SetActive(false);
    const float held = ScaleX();
    Frames(5);
    EXPECT_EQ(ScaleX(), held);
    // Play is not called again; activation alone must let the scale grow past the held value.
    panel->SetActive(true);
    Frames(1);
    EXPECT_GT(ScaleX(), held);
    Object::Destroy(panel);
    Frames(3);  // no step reaches the destroyed player
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
}

class AnimatorTest : public EngineTest {
protected:
    GameObject* bubble = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        auto ctl = std::make_shared<AnimatorController>();
        // Makes a clip without a name that scales x between two values over `len` seconds. The
        // tests find states by the state's own name, so the clip needs none.
        auto clip = [](float from, float to, float len) {
            auto c = std::make_shared<AnimationClip>();
            c->SetCurve("", AnimProperty::LocalScaleX, AnimationCurve::Linear({{0, from}, {len, to}}));
            return c;
        };
        ctl->AddState({"Idle", clip(1, 1, 1), 1, true, 0, ""});
        ctl->AddState({"HomeChat", clip(0, 1, 0.5f), 1, false, 0, ""});
        ctl->AddState({"HomeTranstion", clip(1, 0, 0.5f), 1, false, 0, ""});
        // The last field names the state to enter when this one ends, so Pop leads to Idle, while
        // HomeChat and HomeTranstion stay current after finishing.
        ctl->AddState({"Pop", clip(0, 2, 0.25f), 1, false, 0, "Idle"});
        ctl->defaultState = "Idle";
        bubble = GameObject::Create("Bubble");
        animator = bubble->AddComponent<Animator>();
        animator->runtimeAnimatorController = ctl;
        animator->SetEnabled(false);
    }
    float ScaleX() const { return bubble->transform()->localScale().x; }
};

TEST_F(AnimatorTest, PlaysStatesByNameAndByHash) {
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->Play("HomeChat");
    EXPECT_EQ(ScaleX(), 0.0f);  // entered at its start at once
    Frames(15);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("HomeChat"));
    // 15 frames are 0.25 s of the 0.5 s clip, so the normalized time is 0.5.
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
    EXPECT_FALSE(animator->IsCurrentStateFinished());
    Frames(15);
    EXPECT_TRUE(animator->IsCurrentStateFinished());
    EXPECT_EQ(ScaleX(), 1.0f);

    const int hash = Animator::StringToHash("HomeTranstion");
    EXPECT_EQ(hash, Animator::StringToHash("HomeTranstion"));
    EXPECT_NE(hash, Animator::StringToHash("HomeChat"));
    EXPECT_TRUE(animator->HasState(0, hash));
    animator->Play(hash);
    Frames(30);
    EXPECT_EQ(animator->currentStateName(), "HomeTranstion");
    EXPECT_EQ(ScaleX(), 0.0f);

    // Playing the same state again starts it over (each praise pops anew).
    animator->Play(hash);
    // The state had finished at scale 0; replaying it puts back the first key's 1 within the call,
    // before any frame.
    EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndKeepsTheCurrentOne) {
    animator->SetEnabled(true);
    animator->Play("HomeChat");
    animator->Play("Nope");
    // An unknown hash is refused like an unknown name, and HomeChat stays current through both.
    animator->Play(12345);
    EXPECT_EQ(animator->currentStateName(), "HomeChat");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nope"));
}

TEST_F(AnimatorTest, EnablingEntersTheDefaultOrTheStateAskedForMeanwhile) {
    Frames(3);
    EXPECT_EQ(animator->currentStateName(), "");  // never enabled yet
    animator->Play("Pop");                        // remembered while disabled
    EXPECT_EQ(animator->currentStateName(), "");
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentStateName(), "Pop");
    // Pop takes 15 frames, and the sixteenth leaves room for the change to Idle. Pop ends at scale
    // 2, so the 1 read below must come from Idle's curve.
    Frames(16);  // one-shot state with a follow-up
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(ScaleX(), 1.0f);

    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, SpeedAndTimeScale) {
    animator->SetEnabled(true);
    // Double speed fits the 0.5 s clip into 15 frames.
    animator->speed = 2;
    animator->Play("HomeChat");
    Frames(15);
    EXPECT_TRUE(animator->IsCurrentStateFinished());

    animator->speed = 1;
    animator->Play("HomeChat");
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(ScaleX(), 0.0f);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(30);
    EXPECT_EQ(ScaleX(), 1.0f);
}

TEST_F(AnimationTest, CustomPropertiesAreDrivenThroughTheirSetter) {
    // Starts outside the curve's 0 to 4 range, so a setter that is never called cannot go
    // unnoticed.
    float written = -1;
    auto clip = std::make_shared<AnimationClip>("Glow");
    clip->SetCurve(
        "Label",
        [&](GameObject* target, float v) {
            if (target->name() == "Label") written = v;
        },
        AnimationCurve::Linear({{0, 0}, {1, 4}}));
    // Samples the clip directly on the panel, with no player and no frame: halfway through a 1 s
    // curve from 0 to 4 the setter receives 2.
    clip->SampleAnimation(panel, 0.5f);
    EXPECT_EQ(written, 2.0f);
}

}  // namespace
