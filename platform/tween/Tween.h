#pragma once
// A running tween and its handle. Tweens are stepped by the frame loop after the routines and
// the awaitable delays of the frame; a tween made during a frame takes its first step on the
// next frame, so a 0.5 s tween completes on the frame on which 0.5 s have passed on its clock.
//
//   Tween t = Tweens::Scale(tr, 1.15f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//   ...
//   t.Kill();
//
// The handle is a cheap shared reference: it stays valid (and answers "not active") after the
// tween completed or was killed. A tween bound to a target object dies with it, silently.
// Awaiting a handle from a routine or task resumes it on the frame the tween completes or is
// killed (at once when it is no longer active).
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace Engine {

class Object;

enum class LoopType { Restart = 0, Yoyo = 1 };

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> s) : m_State(std::move(s)) {}

    // Set-up; each answers the same handle for chaining. Setting up an ended tween does nothing.
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseFunction ease);  // an empty function means the default curve
    Tween& SetDelay(float seconds);     // before the first loop only
    // `loops` cycles in all (1: play once; -1: endless). Yoyo plays every second cycle backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real (unscaled) time; false (default): game time, which stands still at timeScale 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The tween dies, without callbacks, when `target` is destroyed. The typed helpers bind
    // their target themselves; value tweens may bind their owner.
    Tween& SetTarget(Object* target);
    Tween& OnUpdate(std::function<void()> fn);    // after every applied step
    Tween& OnComplete(std::function<void()> fn);  // once, when the last loop ends
    Tween& OnKill(std::function<void()> fn);      // once, when it ends by completion or Kill

    // Ends the tween. With `complete`, it first jumps to its final value and calls OnComplete.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void TogglePause();

    // Not yet completed nor killed (a delayed or paused tween is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Ended by running to its end (or by Kill(true)).
    bool IsComplete() const;
    float Duration() const;
    // Loops finished so far.
    int CompletedLoops() const;

    explicit operator bool() const { return static_cast<bool>(m_State); }
    bool operator==(const Tween& o) const { return m_State == o.m_State; }

    // co_await tween;
    bool await_ready() const noexcept { return !IsActive(); }
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::TweenState> m_State;
};

namespace detail {
// The generic core the typed helpers build on: `capture` reads the start value when the tween
// starts (after its delay), `apply` writes the value for an eased progress (0 start, 1 end;
// outside [0, 1] for overshooting curves).
Tween MakeTween(float duration, Object* target, std::function<void()> capture, std::function<void(float)> apply);
}  // namespace detail

}  // namespace Engine
