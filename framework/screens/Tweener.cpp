/*
 * Runs a clock that turns real time into a progress value, and supplies stateless curve functions
 * that map such a value onto a range. Play stamps the start time, then each UpdateProgress derives
 * the progress from that stamp, passes it to ApplyProgress and ends the run through Stop. The two
 * halves meet only in the caller: the clock applies no curve itself, so an ApplyProgress override
 * picks one, for instance through GetEasingFunction. The named curves all go through one helper,
 * while clerp and punch do their own arithmetic and have no EaseType entry.
 */
#include "framework/screens/Tweener.h"

#include <cmath>

#include "platform/tween/Ease.h"

namespace Zarn::View {

namespace {
// Single-precision results of the double-precision library functions.
float Pow(float a, float b) { return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b))); }
float Sin(float v) { return static_cast<float>(std::sin(static_cast<double>(v))); }

constexpr float kPi = Engine::Mathf::PI;
// The period is the tween kit's own constant, so the shake in punch follows any change made to it
// there.
constexpr float kElasticPeriod = Engine::Easing::ElasticPeriod;

// The curves are the tween kit's, rounded as this table has always rounded them.
float Curve(Engine::Ease e, float start, float end, float value) {
    // Every named curve passes through this call, so the rounding mode is chosen in this one
    // place.
    return Engine::Easing::Between(e, start, end, value, Engine::Easing::Rounding::Screens);
}

// The position in this table is the numeric value of EaseType, so both must keep the same order:
// easeInBounce is 23 and must stay the 24th entry. The order of the definitions further down has
// no effect.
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
// This catches a missing or extra entry but not two swapped ones. The bound in GetEasingFunction
// repeats the same 32 and has to change with it.
static_assert(sizeof(kCurves) / sizeof(kCurves[0]) == 32);
}  // namespace

Tweener::EasingFunction Tweener::GetEasingFunction(EaseType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= 32) return &Tweener::linear;
    return kCurves[index];
}

// Nothing is drawn here; the first ApplyProgress comes with the next UpdateProgress. Calling it
// during a run only moves the start time, so the interrupted run raises no OnEndAnimation.
void Tweener::Play() {
    m_IsPlaying = true;
    m_StartTime = Engine::Time::realtimeSinceStartup();
}

// Leaves the display at the last applied progress. The flag is cleared before the callback, so an
// OnEndAnimation that calls Play starts a new run that stays running.
void Tweener::Stop(bool callback) {
    m_IsPlaying = false;
    if (callback) OnEndAnimation();
}

void Tweener::UpdateProgress() {
    if (!m_IsPlaying) return;
    // Measured from the start stamp rather than summed per frame, so uneven frames add no drift.
    float elapsed = Engine::Time::realtimeSinceStartup() - m_StartTime;
    // Clamping makes the last progress exactly 1: with a duration of 0.25 and 0.27 elapsed, 0.25 /
    // 0.25 is applied.
    if (elapsed >= m_AnimationDuration) elapsed = m_AnimationDuration;
    // A tween without length is over at its first update, at its end state.
    const float progress = m_AnimationDuration > 0.0f ? elapsed / m_AnimationDuration : 1.0f;
    // The end state is applied before Stop, so OnEndAnimation finds it already shown.
    ApplyProgress(progress);
    if (elapsed >= m_AnimationDuration) Stop(true);
}

// This and the following wrappers give each curve a plain function address with the EasingFunction
// signature, which the table needs.
float Tweener::easeInQuad(float start, float end, float value) {
    return Curve(Engine::Ease::InQuad, start, end, value);
}
float Tweener::easeOutQuad(float start, float end, float value) {
    return Curve(Engine::Ease::OutQuad, start, end, value);
}
float Tweener::easeInOutQuad(float start, float end, float value) {
    return Curve(Engine::Ease::InOutQuad, start, end, value);
}
float Tweener::easeInCubic(float start, float end, float value) {
    return Curve(Engine::Ease::InCubic, start, end, value);
}
float Tweener::easeOutCubic(float start, float end, float value) {
    return Curve(Engine::Ease::OutCubic, start, end, value);
}
float Tweener::easeInOutCubic(float start, float end, float value) {
    return Curve(Engine::Ease::InOutCubic, start, end, value);
}
float Tweener::easeInQuart(float start, float end, float value) {
    return Curve(Engine::Ease::InQuart, start, end, value);
}
float Tweener::easeOutQuart(float start, float end, float value) {
    return Curve(Engine::Ease::OutQuart, start, end, value);
}
float Tweener::easeInOutQuart(float start, float end, float value) {
    return Curve(Engine::Ease::InOutQuart, start, end, value);
}
float Tweener::easeInQuint(float start, float end, float value) {
    return Curve(Engine::Ease::InQuint, start, end, value);
}
float Tweener::easeOutQuint(float start, float end, float value) {
    return Curve(Engine::Ease::OutQuint, start, end, value);
}
float Tweener::easeInOutQuint(float start, float end, float value) {
    return Curve(Engine::Ease::InOutQuint, start, end, value);
}
float Tweener::easeInSine(float start, float end, float value) {
    return Curve(Engine::Ease::InSine, start, end, value);
}
float Tweener::easeOutSine(float start, float end, float value) {
    return Curve(Engine::Ease::OutSine, start, end, value);
}
float Tweener::easeInOutSine(float start, float end, float value) {
    return Curve(Engine::Ease::InOutSine, start, end, value);
}
float Tweener::easeInExpo(float start, float end, float value) {
    return Curve(Engine::Ease::InExpo, start, end, value);
}
float Tweener::easeOutExpo(float start, float end, float value) {
    return Curve(Engine::Ease::OutExpo, start, end, value);
}
float Tweener::easeInOutExpo(float start, float end, float value) {
    return Curve(Engine::Ease::InOutExpo, start, end, value);
}
float Tweener::easeInCirc(float start, float end, float value) {
    return Curve(Engine::Ease::InCirc, start, end, value);
}
float Tweener::easeOutCirc(float start, float end, float value) {
    return Curve(Engine::Ease::OutCirc, start, end, value);
}
float Tweener::easeInOutCirc(float start, float end, float value) {
    return Curve(Engine::Ease::InOutCirc, start, end, value);
}
float Tweener::linear(float start, float end, float value) { return Curve(Engine::Ease::Linear, start, end, value); }
float Tweener::spring(float start, float end, float value) { return Curve(Engine::Ease::Spring, start, end, value); }
float Tweener::easeOutBounce(float start, float end, float value) {
    return Curve(Engine::Ease::OutBounce, start, end, value);
}
float Tweener::easeInBounce(float start, float end, float value) {
    return Curve(Engine::Ease::InBounce, start, end, value);
}
float Tweener::easeInOutBounce(float start, float end, float value) {
    return Curve(Engine::Ease::InOutBounce, start, end, value);
}
float Tweener::easeInBack(float start, float end, float value) {
    return Curve(Engine::Ease::InBack, start, end, value);
}
float Tweener::easeOutBack(float start, float end, float value) {
    return Curve(Engine::Ease::OutBack, start, end, value);
}
float Tweener::easeInOutBack(float start, float end, float value) {
    return Curve(Engine::Ease::InOutBack, start, end, value);
}
float Tweener::easeInElastic(float start, float end, float value) {
    return Curve(Engine::Ease::InElastic, start, end, value);
}
float Tweener::easeOutElastic(float start, float end, float value) {
    return Curve(Engine::Ease::OutElastic, start, end, value);
}
float Tweener::easeInOutElastic(float start, float end, float value) {
    return Curve(Engine::Ease::InOutElastic, start, end, value);
}

float Tweener::clerp(float start, float end, float value) {
    constexpr float kTurn = 360.0f;
    constexpr float kHalf = kTurn / 2.0f;
    const float diff = end - start;
    // Crosses 360 upwards: from 350 to 10 the difference is -340, so the path is 350 + 20 * value
    // and ends at 370. The result is not wrapped back, and only one turn is corrected, so both
    // angles should lie between 0 and 360.
    if (diff < -kHalf) return start + (kTurn - start + end) * value;
    // The mirror case: from 10 to 350 the path is 10 - 20 * value and ends at -10. A difference of
    // exactly 180 either way takes the direct path below.
    if (diff > kHalf) return start - (kTurn - end + start) * value;
    return start + diff * value;
}

float Tweener::punch(float amplitude, float value) {
    // At 1 the decay factor is still 2^-10, about 0.001, so the formula alone could leave a small
    // offset. The exact comparison works with UpdateProgress, whose last value is exactly 1.
    if (value == 0.0f || value == 1.0f) return 0.0f;
    // The swing halves with every 0.1 of progress: at 0.5 the factor is 2^-5, so an amplitude of
    // 32 is limited to 1. One full oscillation takes kElasticPeriod of progress.
    return amplitude * Pow(2.0f, -10.0f * value) * Sin(value * (2.0f * kPi) / kElasticPeriod);
}

}  // namespace Zarn::View
