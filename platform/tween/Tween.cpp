/*
 * Keeps the running tweens in one list and advances them once per frame. MakeTween fills a shared
 * state and adds it to the list, so a tween runs on even when its handle is thrown away. The frame
 * hook calls StepAll, which measures the time passed per tween, lets StepOne use up delay and
 * loops, and then erases the ended ones. Kill ends a tween at once, but its state leaves the list
 * only in the next pass. Handles and waiting routines read the same state, so they can still ask
 * about a tween after it has left the list.
 */
#include "platform/tween/Tween.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace Engine {
namespace detail {

// Shared by the list, the handles and waiting routines. Once `active` is false it stays false, and
// the setters and the stepping leave the state alone.
struct TweenState {
    float duration = 0;
    double elapsed = 0;  // within the current loop
    // Counted down before the first loop only; later loops follow without a pause.
    double delayLeft = 0;
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    EaseFunction customEase;
    bool ignoreTimeScale = false;
    bool paused = false;
    bool active = true;
    bool complete = false;
    bool started = false;
    int createdFrame = 0;
    double lastScaled = 0;
    double lastReal = 0;
    // Tells a tween that was never bound from one whose target has died, since `target` tests
    // false in both cases.
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> capture;
    std::function<void(float)> apply;
    std::function<void()> onUpdate, onComplete, onKill;
};

}  // namespace detail

namespace {

using detail::TweenState;

std::vector<std::shared_ptr<TweenState>> g_Tweens;
bool g_Installed = false;
// Durations come as float: allow for their rounding (the routine scheduler allows the same).
constexpr double kEps = 1e-6;

// Exceptions end here, so one throwing callback can't stop the other tweens of the pass.
void Call(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

bool TargetGone(const TweenState& s) { return s.hasTarget && !s.target; }

// Lets go of what the closures hold (targets, captured objects) once a tween has ended.
void Release(TweenState& s) {
    s.onUpdate = s.onComplete = s.onKill = nullptr;
    s.capture = nullptr;
    s.apply = nullptr;
}

// Ends a tween without callbacks (its target died, or the world was reset).
void Drop(TweenState& s) {
    s.active = false;
    Release(s);
}

float Eased(const TweenState& s, float t) {
    if (s.customEase) {
        // Progress can lie a hair outside [0, 1], because a loop may end up to kEps early and
        // leave `elapsed` slightly negative.
        if (t <= 0.0f) t = 0.0f;
        if (t >= 1.0f) t = 1.0f;
        return s.customEase(t);
    }
    return Easing::Evaluate(s.ease, t);
}

// Writes the value for linear progress `t` of the current loop, honouring the yoyo direction.
void ApplyAt(TweenState& s, float t) {
    // Odd cycles run backwards, so completedLoops must be right before this is called.
    const bool backwards = s.loopType == LoopType::Yoyo && (s.completedLoops % 2) == 1;
    if (backwards) t = 1.0f - t;
    if (s.apply) {
        try {
            s.apply(Eased(s, t));
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void Start(TweenState& s) {
    if (s.started) return;
    // Set before the capture runs, so the start value is read once even if the capture throws or
    // kills the tween.
    s.started = true;
    if (s.capture) Call(s.capture);
}

// Ends the tween with its callbacks. The closures stay until the next pass drops the tween:
// Finish may run from inside one of them (a callback that kills its own tween).
void Finish(TweenState& s, bool completed) {
    if (!s.active) return;
    // Cleared before the callbacks, so a Kill from inside one returns at once. They are also moved
    // out first, so each runs at most once.
    s.active = false;
    s.complete = completed;
    auto onComplete = std::move(s.onComplete);
    auto onKill = std::move(s.onKill);
    s.onComplete = nullptr;
    s.onKill = nullptr;
    if (completed) Call(onComplete);
    Call(onKill);
}

// Jumps to the value the tween has after its last loop.
void ApplyFinal(TweenState& s) {
    Start(s);
    // The parity of the last cycle picks the final value: a yoyo of 2 loops ends with
    // completedLoops = 1, runs backwards and lands on the start value. An endless tween goes to
    // the end of its current cycle.
    if (s.loops > 0) s.completedLoops = s.loops - 1;
    ApplyAt(s, 1.0f);
    if (s.loops > 0) s.completedLoops = s.loops;
}

void StepOne(TweenState& s, double dScaled, double dReal) {
    double dt = s.ignoreTimeScale ? dReal : dScaled;
    if (s.paused || dt < 0) return;
    if (s.delayLeft > 0) {
        s.delayLeft -= dt;
        if (s.delayLeft > kEps) return;
        // Time left over from the delay counts towards the first loop: 0.5 s of delay and a step
        // of 0.6 s start it at 0.1 s.
        dt = -s.delayLeft;
        if (dt < 0) dt = 0;
        s.delayLeft = 0;
    }
    Start(s);
    // The capture may have killed the tween.
    if (!s.active) return;
    s.elapsed += dt;
    const double d = s.duration;
    // Whole loops that ended in this step (at most one per step when the duration is 0).
    while (s.active && s.elapsed >= d - kEps) {
        const bool last = s.loops >= 0 && s.completedLoops + 1 >= s.loops;
        if (last) {
            // Applied before the count goes up, as the count decides the yoyo direction.
            ApplyAt(s, 1.0f);
            s.completedLoops++;
            Call(s.onUpdate);
            Finish(s, true);
            return;
        }
        s.completedLoops++;
        s.elapsed = d > 0 ? s.elapsed - d : 0;
        // A zero duration would never leave this loop when endless, so it takes one cycle per step
        // and shows the start of the next one.
        if (d <= 0) {
            ApplyAt(s, 0.0f);
            Call(s.onUpdate);
            return;
        }
    }
    if (!s.active) return;
    ApplyAt(s, d > 0 ? static_cast<float>(s.elapsed / d) : 1.0f);
    Call(s.onUpdate);
}

void StepAll() {
    const int frame = Time::frameCount();
    const double nowScaled = Time::timeAsDouble();
    const double nowReal = Time::unscaledTimeAsDouble();
    const size_t n = g_Tweens.size();  // tweens made during this pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // An own share, because a callback may add tweens and make the vector move its elements.
        std::shared_ptr<TweenState> s = g_Tweens[i];
        if (!s->active) continue;
        const double dScaled = nowScaled - s->lastScaled;
        const double dReal = nowReal - s->lastReal;
        // Both clocks move on even while a tween is paused, so Play doesn't make up for the pause
        // and SetUpdate can switch clocks without a jump.
        s->lastScaled = nowScaled;
        s->lastReal = nowReal;
        // Checked before any step: the typed helpers' closures hold raw pointers to the target.
        if (TargetGone(*s)) {
            Drop(*s);
            continue;
        }
        if (s->createdFrame == frame) continue;
        StepOne(*s, dScaled, dReal);
    }
    std::erase_if(g_Tweens, [](const std::shared_ptr<TweenState>& s) {
        if (s->active) return false;
        // Handles may keep the state for long, so the captured objects are let go here.
        Release(*s);
        return true;
    });
}

// Runs on the first tween made. The flag survives a world reset, so the hooks are added only once.
void Install() {
    if (g_Installed) return;
    g_Installed = true;
    // Routines awaiting a tween resume in the runtime's tween-step pass right after this hook,
    // so they go on in the frame the tween ended.
    Runtime::AddFrameHook(FramePhase::Tweens, [] {
        if (!g_Tweens.empty()) StepAll();
    });
    Runtime::AddResetHook([] {
        // The list is emptied first, so code run while closures are destroyed finds no old tweens
        // in it.
        auto all = std::move(g_Tweens);
        g_Tweens.clear();
        for (auto& s : all) Drop(*s);
    });
}

}  // namespace

namespace detail {
Tween MakeTween(float duration, Object* target, std::function<void()> capture, std::function<void(float)> apply) {
    Install();
    auto s = std::make_shared<TweenState>();
    // Negative and NaN durations become 0; such a tween still waits for its first step on a later
    // frame.
    s->duration = duration > 0 ? duration : 0;
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    s->createdFrame = Time::frameCount();
    s->lastScaled = Time::timeAsDouble();
    s->lastReal = Time::unscaledTimeAsDouble();
    if (target) {
        s->hasTarget = true;
        s->target = target;
    }
    g_Tweens.push_back(s);
    return Tween(std::move(s));
}
}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
    if (m_State && m_State->active) {
        m_State->ease = ease;
        // Eased prefers the custom function, so it must go for the named curve to take effect.
        m_State->customEase = nullptr;
    }
    return *this;
}
Tween& Tween::SetEase(EaseFunction ease) {
    if (m_State && m_State->active) m_State->customEase = std::move(ease);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Calling this again during the delay restarts the wait; once the start value has been read it
    // does nothing.
    if (m_State && m_State->active && !m_State->started) m_State->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_State && m_State->active) {
        // 0 counts as one cycle and any negative number as endless.
        m_State->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        m_State->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (m_State && m_State->active) m_State->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (m_State && m_State->active) {
        m_State->hasTarget = target != nullptr;
        m_State->target = target;
    }
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (m_State && m_State->active) m_State->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (m_State && m_State->active) m_State->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (m_State && m_State->active) m_State->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!m_State || !m_State->active) return;
    auto keep = m_State;  // callbacks may drop the caller's handle
    // With the target gone there is nothing to write to, so even Kill(true) only ends the tween.
    if (complete && !TargetGone(*keep)) {
        ApplyFinal(*keep);
        Call(keep->onUpdate);
        Finish(*keep, true);
    } else {
        Finish(*keep, false);
    }
}
void Tween::Pause() {
    if (m_State && m_State->active) m_State->paused = true;
}
void Tween::Play() {
    if (m_State && m_State->active) m_State->paused = false;
}
void Tween::TogglePause() {
    if (m_State && m_State->active) m_State->paused = !m_State->paused;
}
// Answers false as soon as the target is gone, even before the next pass drops the tween.
bool Tween::IsActive() const { return m_State && m_State->active && !TargetGone(*m_State); }
bool Tween::IsPlaying() const { return IsActive() && !m_State->paused; }
bool Tween::IsComplete() const { return m_State && m_State->complete; }
float Tween::Duration() const { return m_State ? m_State->duration : 0.0f; }
int Tween::CompletedLoops() const { return m_State ? m_State->completedLoops : 0; }

bool Tween::await_suspend(std::coroutine_handle<> h) {
    auto s = m_State;
    // The condition holds its own share of the state, so the handle may go away during the wait.
    // The state can't be null here, as await_ready lets only active tweens through.
    return detail::ParkCurrent(h, WaitKind::TweenStep, 0, [s] { return !s->active || TargetGone(*s); });
}

namespace {
// Builds a tween from a getter and setter pair of Transform. A null transform gives an empty
// handle, on which the set-up calls do nothing.
Tween TransformTween(Transform* t, Vector3 end, float duration, Vector3 (Transform::*get)() const,
                     void (Transform::*set)(Vector3)) {
    if (!t) return {};
    return Tweens::To<Vector3>([t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); }, end, duration,
                               t);
}
}  // namespace

Tween Tweens::Move(Transform* t, Vector3 end, float duration) {
    return TransformTween(t, end, duration, &Transform::position, &Transform::SetPosition);
}
Tween Tweens::MoveLocal(Transform* t, Vector3 end, float duration) {
    return TransformTween(t, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween Tweens::Scale(Transform* t, Vector3 end, float duration) {
    return TransformTween(t, end, duration, &Transform::localScale, &Transform::SetLocalScale);
}
Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}
// Each angle is interpolated as a plain number: from a read 350 to 10 it turns back through 180
// instead of going 20 degrees forward.
Tween Tweens::Rotate(Transform* t, Vector3 eulerEnd, float duration) {
    return TransformTween(t, eulerEnd, duration, &Transform::eulerAngles, &Transform::SetEulerAngles);
}
Tween Tweens::RotateLocal(Transform* t, Vector3 eulerEnd, float duration) {
    return TransformTween(t, eulerEnd, duration, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
}

// Counts paused and delayed tweens too, but not ended ones still waiting to be erased.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& s : g_Tweens)
        if (s->active && !TargetGone(*s)) ++n;
    return n;
}

int Tweens::KillTarget(Object* target, bool complete) {
    if (!target) return 0;
    // Collected first, since the callbacks run by Kill may change the list. Tweens they make for
    // the same target survive, and the result counts the hits found here.
    std::vector<std::shared_ptr<TweenState>> hits;
    for (auto& s : g_Tweens)
        if (s->active && s->hasTarget && s->target == target) hits.push_back(s);
    for (auto& s : hits) Tween(s).Kill(complete);
    return static_cast<int>(hits.size());
}

}  // namespace Engine
