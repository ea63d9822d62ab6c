/*
 * Runs a timed progress value and supplies the easing curves that shape it. Play records the start
 * time; UpdateProgress turns the elapsed real time into a fraction of the duration, passes it to
 * the subclass's ApplyProgress and, once the time is up, calls Stop, which leads to
 * OnEndAnimation. The curves are pure functions that share no state, so a subclass can call them
 * from ApplyProgress with its own start and end values. Most of them first turn `end` into the
 * distance from start.
 */
#include "framework/screens/Tweener.h"

#include <cmath>

namespace Zarn::View {

namespace {
// Single-precision results of the double-precision library functions.
float Pow(float a, float b) { return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b))); }
float Sin(float v) { return static_cast<float>(std::sin(static_cast<double>(v))); }
float Cos(float v) { return static_cast<float>(std::cos(static_cast<double>(v))); }
float Sqrt(float v) { return static_cast<float>(std::sqrt(static_cast<double>(v))); }
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

constexpr float kPi = Engine::Mathf::PI;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = kElasticPeriod / 4.0f;

// Indexed by the number of the EaseType, so the order here must follow the enum; the assertion
// below checks only the count.
constexpr Tweener::EasingFunction kCurves[] = {
    &Tweener::easeInQuad,     &Tweener::easeOutQuad,     &Tweener::easeInOutQuad,  &Tweener::easeInCubic,
    &Tweener::easeOutCubic,   &Tweener::easeInOutCubic,  &Tweener::easeInQuart,    &Tweener::easeOutQuart,
    &Tweener::easeInOutQuart, &Tweener::easeInQuint,     &Tweener::easeOutQuint,   &Tweener::easeInOutQuint,
    &Tweener::easeInSine,     &Tweener::easeOutSine,     &Tweener::easeInOutSine,  &Tweener::easeInExpo,
    &Tweener::easeOutExpo,    &Tweener::easeInOutExpo,   &Tweener::easeInCirc,     &Tweener::easeOutCirc,
    &Tweener::easeInOutCirc,  &Tweener::linear,          &Tweener::spring,         &Tweener::easeInBounce,
    &Tweener::easeOutBounce,  &Tweener::easeInOutBounce, &Tweener::easeInBack,     &Tweener::easeOutBack,
    &Tweener::easeInOutBack,  &Tweener::easeInElastic,   &Tweener::easeOutElastic, &Tweener::easeInOutElastic,
};
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == 32);
}  // namespace

Tweener::EasingFunction Tweener::GetEasingFunction(EaseType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= 32) return &Tweener::linear;
    return kCurves[index];
}

// Nothing is applied until the next UpdateProgress. Calling it during a run restarts the clock,
// and the interrupted run gets no OnEndAnimation.
void Tweener::Play() {
    m_IsPlaying = true;
    m_StartTime = Engine::Time::realtimeSinceStartup();
}

void Tweener::Stop(bool callback) {
    // Cleared before the callback, so OnEndAnimation may call Play and the new run survives.
    m_IsPlaying = false;
    if (callback) OnEndAnimation();
}

void Tweener::UpdateProgress() {
    if (!m_IsPlaying) return;
    float elapsed = Engine::Time::realtimeSinceStartup() - m_StartTime;
    // Clamping to the duration makes the last division exactly 1, so the end state is applied in
    // full and curves that compare with 1 match.
    if (elapsed >= m_AnimationDuration) elapsed = m_AnimationDuration;
    // A tween without length is over at its first update, at its end state.
    const float progress = m_AnimationDuration > 0.0f ? elapsed / m_AnimationDuration : 1.0f;
    ApplyProgress(progress);
    if (elapsed >= m_AnimationDuration) Stop(true);
}

float Tweener::easeInQuad(float start, float end, float value) {
    end -= start;
    return end * value * value + start;
}
float Tweener::easeOutQuad(float start, float end, float value) {
    end -= start;
    return -end * value * (value - 2.0f) + start;
}
// Doubling the progress splits the curve into two mirrored halves that meet at the midpoint. From
// 0 to 10, progress 0.25 gives 5 * 0.25 = 1.25, and 0.75 gives 8.75.
float Tweener::easeInOutQuad(float start, float end, float value) {
    value *= 2.0f;
    end -= start;
    if (value < 1.0f) return end / 2.0f * value * value + start;
    value -= 1.0f;
    return -end / 2.0f * (value * (value - 2.0f) - 1.0f) + start;
}

float Tweener::easeInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}
float Tweener::easeOutCubic(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    return end * (value * value * value + 1.0f) + start;
}
float Tweener::easeInOutCubic(float start, float end, float value) {
    value *= 2.0f;
    end -= start;
    if (value < 1.0f) return end / 2.0f * value * value * value + start;
    value -= 2.0f;
    return end / 2.0f * (value * value * value + 2.0f) + start;
}

float Tweener::easeInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}
float Tweener::easeOutQuart(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    // The fourth power is positive on both sides of zero, so the sign is flipped here, unlike in
    // the cubic and quintic versions.
    return -end * (value * value * value * value - 1.0f) + start;
}
float Tweener::easeInOutQuart(float start, float end, float value) {
    value *= 2.0f;
    end -= start;
    if (value < 1.0f) return end / 2.0f * value * value * value * value + start;
    value -= 2.0f;
    return -end / 2.0f * (value * value * value * value - 2.0f) + start;
}

float Tweener::easeInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}
float Tweener::easeOutQuint(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    return end * (value * value * value * value * value + 1.0f) + start;
}
float Tweener::easeInOutQuint(float start, float end, float value) {
    value *= 2.0f;
    end -= start;
    if (value < 1.0f) return end / 2.0f * value * value * value * value * value + start;
    value -= 2.0f;
    return end / 2.0f * (value * value * value * value * value + 2.0f) + start;
}

float Tweener::easeInSine(float start, float end, float value) {
    end -= start;
    return -end * Cos(value * (kPi / 2.0f)) + end + start;
}
float Tweener::easeOutSine(float start, float end, float value) {
    end -= start;
    return end * Sin(value * (kPi / 2.0f)) + start;
}
float Tweener::easeInOutSine(float start, float end, float value) {
    end -= start;
    return -end / 2.0f * (Cos(kPi * value) - 1.0f) + start;
}

float Tweener::easeInExpo(float start, float end, float value) {
    end -= start;
    return end * Pow(2.0f, 10.0f * (value - 1.0f)) + start;
}
float Tweener::easeOutExpo(float start, float end, float value) {
    end -= start;
    return end * (-Pow(2.0f, -10.0f * value) + 1.0f) + start;
}
// Powers of two never reach 0, so the ends are met only to within 1/2048 of the distance: from 0
// to 1000 it starts near 0.49 and finishes near 999.51.
float Tweener::easeInOutExpo(float start, float end, float value) {
    value *= 2.0f;
    end -= start;
    if (value < 1.0f) return end / 2.0f * Pow(2.0f, 10.0f * (value - 1.0f)) + start;
    value -= 1.0f;
    return end / 2.0f * (-Pow(2.0f, -10.0f * value) + 2.0f) + start;
}

// Needs progress between -1 and 1, since beyond that the root is taken of a negative number and
// gives NaN.
float Tweener::easeInCirc(float start, float end, float value) {
    end -= start;
    return -end * (Sqrt(1.0f - value * value) - 1.0f) + start;
}
float Tweener::easeOutCirc(float start, float end, float value) {
    value -= 1.0f;
    end -= start;
    return end * Sqrt(1.0f - value * value) + start;
}
float Tweener::easeInOutCirc(float start, float end, float value) {
    value *= 2.0f;
    end -= start;
    if (value < 1.0f) return -end / 2.0f * (Sqrt(1.0f - value * value) - 1.0f) + start;
    value -= 2.0f;
    return end / 2.0f * (Sqrt(1.0f - value * value) + 1.0f) + start;
}

float Tweener::linear(float start, float end, float value) {
    value = Clamp01(value);
    return start + (end - start) * value;
}

float Tweener::spring(float start, float end, float value) {
    // The clamp is needed for the power below: above 1 its base would be negative with a
    // fractional exponent, which gives NaN. At 0 and 1 the sine term drops out, leaving start and
    // end.
    value = Clamp01(value);
    value = (Sin(value * kPi * (0.2f + 2.5f * value * value * value)) * Pow(1.0f - value, 2.2f) + value) *
            (1.0f + 1.2f * (1.0f - value));
    return start + (end - start) * value;
}

// Four parabolas with the same factor, 7.5625 = 2.75 squared, reach the full distance where they
// meet and dip to 0.75, 0.9375 and 0.984375 of it in between. Progress 0.5 falls in the second:
// 7.5625 * 0.04545 squared + 0.75 = 0.7656.
float Tweener::easeOutBounce(float start, float end, float value) {
    end -= start;
    if (value < 1.0f / 2.75f) return end * (7.5625f * value * value) + start;
    if (value < 2.0f / 2.75f) {
        value -= 1.5f / 2.75f;
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    // This threshold is compared in double precision.
    if (static_cast<double>(value) < 2.5 / 2.75) {
        value -= 2.25f / 2.75f;
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= 2.625f / 2.75f;
    return end * (7.5625f * value * value + 0.984375f) + start;
}
float Tweener::easeInBounce(float start, float end, float value) {
    end -= start;
    // The out-bounce run backwards and upside down. It gets 0 as start because `end` is already a
    // distance; start is added once, outside.
    return end - easeOutBounce(0.0f, end, 1.0f - value) + start;
}
float Tweener::easeInOutBounce(float start, float end, float value) {
    end -= start;
    if (value < 0.5f) return easeInBounce(0.0f, end, value * 2.0f) * 0.5f + start;
    return easeOutBounce(0.0f, end, value * 2.0f - 1.0f) * 0.5f + end * 0.5f + start;
}

// Moves away from the target first: at progress 0.5 the factor is 0.25 * (1.35079 - 1.70158) =
// -0.088. easeOutBack mirrors this and passes the target, reaching 1.088 of the distance at 0.5.
float Tweener::easeInBack(float start, float end, float value) {
    end -= start;
    const float s = kBackOvershoot;
    return end * value * value * ((s + 1.0f) * value - s) + start;
}
float Tweener::easeOutBack(float start, float end, float value) {
    const float s = kBackOvershoot;
    end -= start;
    value -= 1.0f;
    return end * (value * value * ((s + 1.0f) * value + s) + 1.0f) + start;
}
float Tweener::easeInOutBack(float start, float end, float value) {
    float s = kBackOvershoot;
    end -= start;
    value *= 2.0f;
    // Each half covers half the distance, so a larger factor keeps the overshoot at about 10
    // percent of the whole.
    s *= 1.525f;
    if (value < 1.0f) return end / 2.0f * (value * value * ((s + 1.0f) * value - s)) + start;
    value -= 2.0f;
    return end / 2.0f * (value * value * ((s + 1.0f) * value + s) + 2.0f) + start;
}

float Tweener::easeInElastic(float start, float end, float value) {
    end -= start;
    // The start is returned directly because the decay factor is still 1/1024 there, which would
    // leave a small offset.
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + end;
    value -= 1.0f;
    return -(end * Pow(2.0f, 10.0f * value) * Sin((value - kElasticPhase) * (2.0f * kPi) / kElasticPeriod)) + start;
}
float Tweener::easeOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0.0f) return start;
    if (value == 1.0f) return start + end;
    return end * Pow(2.0f, -10.0f * value) * Sin((value - kElasticPhase) * (2.0f * kPi) / kElasticPeriod) + end + start;
}
float Tweener::easeInOutElastic(float start, float end, float value) {
    end -= start;
    value *= 2.0f;
    if (value == 0.0f) return start;
    if (value == 2.0f) return start + end;
    if (value < 1.0f) {
        value -= 1.0f;
        return -0.5f * (end * Pow(2.0f, 10.0f * value) * Sin((value - kElasticPhase) * (2.0f * kPi) / kElasticPeriod)) +
               start;
    }
    value -= 1.0f;
    return end * Pow(2.0f, -10.0f * value) * Sin((value - kElasticPhase) * (2.0f * kPi) / kElasticPeriod) * 0.5f + end +
           start;
}

// From 350 to 10 the difference is -340, so it runs 350 + 20 * value and ends at 370: the result
// isn't wrapped. The reverse runs down from 10 to -10. Only one turn is corrected, so both angles
// should lie within the same one.
float Tweener::clerp(float start, float end, float value) {
    constexpr float kTurn = 360.0f;
    constexpr float kHalf = kTurn / 2.0f;
    const float diff = end - start;
    if (diff < -kHalf) return start + (kTurn - start + end) * value;
    if (diff > kHalf) return start - (kTurn - end + start) * value;
    return start + diff * value;
}

// The swing halves with every 0.1 of progress; at 0.075 the sine is 1 and the result about 0.59 of
// the amplitude. At 1 a small remainder would be left, hence the explicit 0.
float Tweener::punch(float amplitude, float value) {
    if (value == 0.0f || value == 1.0f) return 0.0f;
    return amplitude * Pow(2.0f, -10.0f * value) * Sin(value * (2.0f * kPi) / kElasticPeriod);
}

}  // namespace Zarn::View
