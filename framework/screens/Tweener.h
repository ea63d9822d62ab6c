#pragma once
// A component that runs one progress value from 0 to 1 over a duration of real time and hands
// it to ApplyProgress each frame, plus the table of easing curves its users pick from (the tween
// kit's curves, platform/tween/Ease.h, as start-to-end values).
#include "platform/engine.h"

namespace Zarn::View {

class Tweener : public Engine::Component {
public:
    // (start, end, progress) -> value.
    using EasingFunction = float (*)(float start, float end, float value);

    enum class EaseType : int {
        easeInQuad = 0,
        easeOutQuad = 1,
        easeInOutQuad = 2,
        easeInCubic = 3,
        easeOutCubic = 4,
        easeInOutCubic = 5,
        easeInQuart = 6,
        easeOutQuart = 7,
        easeInOutQuart = 8,
        easeInQuint = 9,
        easeOutQuint = 10,
        easeInOutQuint = 11,
        easeInSine = 12,
        easeOutSine = 13,
        easeInOutSine = 14,
        easeInExpo = 15,
        easeOutExpo = 16,
        easeInOutExpo = 17,
        easeInCirc = 18,
        easeOutCirc = 19,
        easeInOutCirc = 20,
        linear = 21,
        spring = 22,
        easeInBounce = 23,
        easeOutBounce = 24,
        easeInOutBounce = 25,
        easeInBack = 26,
        easeOutBack = 27,
        easeInOutBack = 28,
        easeInElastic = 29,
        easeOutElastic = 30,
        easeInOutElastic = 31,
    };

    // The curve of that type; any value outside the table answers linear.
    static EasingFunction GetEasingFunction(EaseType type);

    // Shows the state at `progress` (0 to 1).
    virtual void ApplyProgress(float progress) {}
    // The tween has reached its end.
    virtual void OnEndAnimation() {}
    // Starts (or restarts) the tween from now.
    virtual void Play();
    virtual void Stop(bool callback);
    void Update() override { UpdateProgress(); }
    virtual void UpdateProgress();

    bool isPlaying() const { return m_IsPlaying; }
    float animationDuration() const { return m_AnimationDuration; }
    void SetAnimationDuration(float seconds) { m_AnimationDuration = seconds; }

    // The curves. `value` is the progress and is not clamped, except by linear and spring.
    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float linear(float start, float end, float value);
    static float spring(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
    // Angle interpolation in degrees along the shorter arc of the circle.
    static float clerp(float start, float end, float value);
    // A decaying shake around 0 of the given amplitude, 0 at both ends.
    static float punch(float amplitude, float value);

protected:
    bool m_IsPlaying = false;
    float m_AnimationDuration = 0.0f;  // seconds of real time
    float m_StartTime = 0.0f;          // real time since start when the tween began
};

}  // namespace Zarn::View
