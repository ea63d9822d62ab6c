/*
 * Runs tweens frame by frame and checks the written value, the state of the handle and the
 * callbacks at exact frame counts. Time moves only through Frames, at 60 frames per second, so a
 * duration turns directly into a number of frames. Many tests stop one frame before the expected
 * end and then run one more, which pins down the frame in which a tween ends. The handles are kept
 * and asked again after the tween has finished, been killed, lost its target or gone with the
 * world.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/tasks.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {

class TweenTest : public EngineTest {
protected:
    Transform* NewTransform(const char* name = "Target") { return GameObject::Create(name)->transform(); }
};

// Adds nothing of its own; it is there because a coroutine is started on a component.
struct Runner : Component {};

// 0.5 s at 60 frames per second.
constexpr int kHalfSecond = 30;

TEST_F(TweenTest, RunsToItsExactEndOnTheFrameItsDurationHasPassed) {
    Transform* t = NewTransform();
    int completed = 0, killed = 0, updates = 0;
    Tween tw = Tweens::Scale(t, 2.0f, 0.5f)
                   .SetEase(Ease::Linear)
                   .OnUpdate([&] { ++updates; })
                   .OnComplete([&] { ++completed; })
                   .OnKill([&] { ++killed; });
    EXPECT_EQ(t->localScale(), Vector3::one());  // nothing moves in the frame it was made

    Frames(kHalfSecond / 2);
    // 15 frames are 0.25 s, half of the duration, so the linear scale from 1 to 2 stands at 1.5.
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-5f);
    Frames(kHalfSecond / 2 - 1);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_LT(t->localScale().x, 2.0f);

    Frames(1);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_EQ(completed, 1);
    // OnKill also fires when a tween ends by itself, not just after a call to Kill.
    EXPECT_EQ(killed, 1);
    // One update for each frame, the last one included.
    EXPECT_EQ(updates, kHalfSecond);

    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, kHalfSecond);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Transform* t = NewTransform();
    Tween tw = Tweens::MoveLocal(t, {10, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    t->SetLocalPosition({4, 0, 0});  // set after the call, before the start
    // 15 frames use up the 0.25 s delay exactly, so the value has not moved yet.
    Frames(15);
    EXPECT_EQ(t->localPosition().x, 4.0f);
    EXPECT_TRUE(tw.IsPlaying());  // waiting out its delay counts as playing
    Frames(15);
    // Half way from 4 to 10. Had the start been read when the tween was made, it would be 5.
    EXPECT_NEAR(t->localPosition().x, 7.0f, 1e-4f);
    Frames(14);
    EXPECT_TRUE(tw.IsActive());
    Frames(1);
    // The end comes at frame 45: 15 of delay and 30 of movement.
    EXPECT_EQ(t->localPosition().x, 10.0f);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAHalfLoops;
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 5.0f, 10.0f},
        {LoopType::Yoyo, 2, 5.0f, 0.0f},  // the second cycle plays back to the start
        {LoopType::Yoyo, 3, 5.0f, 10.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        // A fresh world for each case, so no tween is left over from the one before.
        Restart();
        float v = 0;
        int completed = 0;
        Tween tw = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.5f)
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnComplete([&] { ++completed; });
        // 45 frames are one and a half cycles. The middle of a cycle is 5 in both directions, so
        // the end values are what tell the loop types apart.
        Frames(kHalfSecond + kHalfSecond / 2);
        EXPECT_NEAR(v, c.atOneAndAHalfLoops, 1e-4f);
        EXPECT_EQ(tw.CompletedLoops(), 1);
        // Stops one frame before the end. For three loops that is 90 - 30 - 15 - 1 = 44 more
        // frames, 89 in all.
        Frames(kHalfSecond * c.loops - kHalfSecond - kHalfSecond / 2 - 1);
        EXPECT_EQ(completed, 0);
        Frames(1);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(v, c.end);
        EXPECT_EQ(tw.CompletedLoops(), c.loops);
    }
}

TEST_F(TweenTest, EndlessYoyoPulsesUntilKilled) {
    Transform* t = NewTransform();
    t->SetLocalScale(Vector3::one() * 0.95f);
    int completed = 0, killed = 0;
    Tween pulse = Tweens::Scale(t, 1.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completed; })
                      .OnKill([&] { ++killed; });
    // Both start outside the range of the pulse, so the first frame replaces them.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 10 * kHalfSecond; ++i) {
        Frames(1);
        lowest = std::min(lowest, t->localScale().x);
        highest = std::max(highest, t->localScale().x);
    }
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_NEAR(lowest, 0.95f, 1e-5f);
    EXPECT_NEAR(highest, 1.0f, 1e-5f);
    // 300 frames are 5 s, which is ten cycles of 0.5 s.
    EXPECT_EQ(pulse.CompletedLoops(), 10);

    // Moves off the turning point, so the value held after the kill lies between the two ends.
    Frames(5);
    const Vector3 held = t->localScale();
    pulse.Kill();
    Frames(5);
    EXPECT_EQ(t->localScale(), held);
    // A plain Kill is not a completion, and an endless tween never reaches one by itself.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    pulse.Kill();  // killing again is harmless
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheFinalValue) {
    Transform* t = NewTransform();
    std::vector<std::string> calls;
    Tween tw = Tweens::MoveLocal(t, {0, 8, 0}, 1.0f)
                   .SetDelay(2.0f)
                   .OnComplete([&] { calls.push_back("complete"); })
                   .OnKill([&] { calls.push_back("kill"); });
    // Only 0.05 s of the 2 s delay has passed, so the jump has to work for a tween that has not
    // begun to move.
    Frames(3);
    tw.Kill(true);
    EXPECT_EQ(t->localPosition(), (Vector3{0, 8, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_TRUE(tw.IsComplete());

    // A yoyo with an even number of cycles ends where it began.
    float v = 1;
    Tween yoyo = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 3.0f, 1.0f).SetLoops(4, LoopType::Yoyo);
    Frames(2);
    yoyo.Kill(true);
    // Four cycles go 1 to 3, back, to 3 and back again, so completing writes 1 and not the target
    // of 3.
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    GameObject* go = GameObject::Create("Marker");
    int callbacks = 0;
    Tween tw = Tweens::Scale(go->transform(), 0.0f, 1.0f)
                   .OnUpdate([&] { ++callbacks; })
                   .OnComplete([&] { ++callbacks; })
                   .OnKill([&] { ++callbacks; });
    Frames(3);
    // Three frames, three updates; neither of the other callbacks has run.
    EXPECT_EQ(callbacks, 3);
    Object::Destroy(go);
    Frames(1);  // destroyed at the end of this frame
    // Taken after the frame of the destruction, because the tween may still update in that frame.
    const int before = callbacks;
    Frames(2);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(tw.IsComplete());
    EXPECT_EQ(callbacks, before);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    tw.Kill(true);  // the target is gone: nothing to write, nothing called
    EXPECT_EQ(callbacks, before);
}

TEST_F(TweenTest, ValueTweenBoundToAnOwnerDiesWithIt) {
    GameObject* owner = GameObject::Create("Owner");
    float v = 0;
    // A value tween knows only its getter and setter, so SetTarget is what ties its life to the
    // owner.
    Tween tw = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetTarget(owner);
    Frames(2);
    Object::Destroy(owner);
    Frames(1);  // destroyed at the end of this frame
    const float reached = v;
    // Shows that the tween did run, without which the last check would pass for one that never
    // started.
    EXPECT_GT(reached, 0.0f);
    Frames(3);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(v, reached);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStandsStill) {
    Transform* scaled = NewTransform("Scaled");
    Transform* real = NewTransform("Real");
    Tween a = Tweens::Scale(scaled, 0.0f, 0.5f);
    // SetUpdate(true) puts this tween on real time; the other one follows the time scale.
    Tween b = Tweens::Scale(real, 0.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(kHalfSecond);
    EXPECT_EQ(scaled->localScale(), Vector3::one());
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_EQ(real->localScale(), Vector3::zero());
    EXPECT_FALSE(b.IsActive());

    Time::SetTimeScale(2);
    // At double speed 15 frames cover the full 0.5 s of game time. None of it was used up while
    // the scale was 0.
    Frames(kHalfSecond / 2);
    EXPECT_EQ(scaled->localScale(), Vector3::zero());
    EXPECT_FALSE(a.IsActive());
}

TEST_F(TweenTest, PauseHoldsTheTweenWhereItIs) {
    float v = 0;
    Tween tw = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Frames(10);
    tw.TogglePause();
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_TRUE(tw.IsActive());
    const float held = v;
    // Far longer than the 20 frames left, so a pause that only hid the progress would show.
    Frames(60);
    EXPECT_EQ(v, held);
    tw.TogglePause();
    EXPECT_TRUE(tw.IsPlaying());
    // 10 frames before the pause and 19 after it make 29, one short of the end; the paused frames
    // don't count.
    Frames(kHalfSecond - 10 - 1);
    EXPECT_TRUE(tw.IsActive());
    Frames(1);
    EXPECT_EQ(v, 1.0f);
    tw.Pause();  // on an ended tween: nothing
    EXPECT_FALSE(tw.IsPlaying());
}

TEST_F(TweenTest, IntegerTweenRoundsAndLandsOnItsEnd) {
    std::vector<int> written;
    Tweens::FromTo<int>(
        0, 33, [&](int x) { written.push_back(x); }, 0.7f);
    // 0.7 s is about 42 frames, so the tween is over well before this.
    Frames(60);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), 33);
    // Equal neighbours are allowed, since rounding can give the same whole number in two frames
    // running.
    for (size_t i = 1; i < written.size(); ++i) EXPECT_LE(written[i - 1], written[i]);
}

TEST_F(TweenTest, CustomEaseShapesTheProgress) {
    float v = 0;
    Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase([](float t) {
        return t < 0.5f ? 0.0f : 1.0f;
    });
    // 29 frames are a progress of about 0.483 and 31 about 0.517. The frame at exactly 0.5 is
    // stepped over, where rounding could decide the side.
    Frames(29);
    EXPECT_EQ(v, 0.0f);
    Frames(2);
    EXPECT_EQ(v, 10.0f);
}

// The tween is taken by value, so the coroutine keeps its own handle. The pointer has to stay
// valid until the routine has resumed.
Routine AwaitTween(Tween t, int* resumedAt) {
    co_await t;
    *resumedAt = Time::frameCount();
}

TEST_F(TweenTest, RoutinesAndTasksAwaitCompletion) {
    auto* runner = GameObject::Create("Runner")->AddComponent<Runner>();
    Transform* t = NewTransform();
    int completedAt = -1, routineAt = -1, taskAt = -1;
    Tween tw = Tweens::Scale(t, 3.0f, 0.5f).OnComplete([&] { completedAt = Time::frameCount(); });
    runner->StartCoroutine(AwaitTween(tw, &routineAt));
    Tasks::Run(nullptr, AwaitTween(tw, &taskAt));
    Frames(kHalfSecond - 1);
    EXPECT_EQ(routineAt, -1);
    EXPECT_EQ(taskAt, -1);
    Frames(1);
    EXPECT_NE(completedAt, -1);
    EXPECT_EQ(routineAt, completedAt);  // resumed in the frame the tween ended
    EXPECT_EQ(taskAt, completedAt);

    // A killed tween releases its waiters too; an ended one does not suspend at all.
    int killedAt = -1, endedAt = -1;
    Tween endless = Tweens::Scale(t, 1.0f, 0.5f).SetLoops(-1);
    runner->StartCoroutine(AwaitTween(endless, &killedAt));
    Frames(3);
    endless.Kill();
    Frames(1);
    // The kill came between two frames, and the waiter resumes in the frame that follows.
    EXPECT_EQ(killedAt, Time::frameCount());
    runner->StartCoroutine(AwaitTween(tw, &endedAt));
    // No frame runs in between, so the routine must have gone through to its end inside
    // StartCoroutine.
    EXPECT_EQ(endedAt, Time::frameCount());
}

TEST_F(TweenTest, HandlesFromBeforeAWorldResetReadAsEnded) {
    float v = 0;
    Tween tw = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Frames(2);
    Restart();
    EXPECT_FALSE(tw.IsActive());
    Frames(5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    Transform* t = NewTransform();
    Tween second;
    Tween first = Tweens::Scale(t, 2.0f, 0.1f).OnComplete([&] { second = Tweens::Scale(t, 0.0f, 0.1f); });
    // Declared before it is assigned, so that the callback can refer to the handle. That works
    // because the first update comes only with a later frame.
    Tween selfKilling;
    int updates = 0;
    selfKilling = Tweens::MoveLocal(t, {1, 1, 1}, 1.0f).OnUpdate([&] {
        if (++updates == 2) selfKilling.Kill();
    });
    // 0.1 s is 6 frames, so the second tween has just been made by the first one's completion. It
    // needs 6 more, and the 7 run below leave one to spare.
    Frames(6);
    EXPECT_FALSE(first.IsActive());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second.IsActive());
    Frames(7);
    EXPECT_EQ(t->localScale(), Vector3::zero());
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(selfKilling.IsActive());
}

TEST_F(TweenTest, ExceptionInACallbackIsLoggedAndTheTweenGoesOn) {
    float v = 0;
    Tween tw = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f).OnUpdate([] {
        throw std::runtime_error("update failed");
    });
    // The callback throws on every update, yet the value still reaches its end: 6 frames for 0.1 s
    // and one to spare.
    Frames(7);
    EXPECT_TRUE(log.Contains(LogType::Exception, "update failed"));
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(v, 1.0f);
}

}  // namespace
