/*
 * Turns linear progress into eased progress for the named curves. Evaluate answers both ends
 * itself and passes only values strictly between 0 and 1 to Curve, which picks the formula. That
 * split matters: the exponential and elastic formulas miss 0 or 1 slightly at one end, so calling
 * Curve directly would leave a tween just short of its goal. Nothing here keeps state.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace Engine::Easing {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI / 2.0f;

// Four parabolas of equal steepness, each moved to its own centre and raised to its own floor. At
// t = 0.5 the second applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// The quarter-period shift puts the sine at -1 when t = 1, so the negated result ends on 1. At t =
// 0 the amplitude is still 2^-10, about 0.001.
float ElasticIn(float t, float period) {
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period));
}
float ElasticOut(float t, float period) {
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

float Curve(Ease e, float t) {
    const float s = BackOvershoot;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            float w = t * 2.0f;
            if (w < 1.0f) return 0.5f * w * w;
            // The second half restarts its own progress. For t = 0.75, w goes from 1.5 to 0.5 and
            // the result is 0.875.
            w -= 1.0f;
            return -0.5f * (w * (w - 2.0f) - 1.0f);
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            float w = t * 2.0f;
            if (w < 1.0f) return 0.5f * w * w * w;
            w -= 2.0f;
            return 0.5f * (w * w * w + 2.0f);
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return -(u * u * u * u - 1.0f);
        }
        case Ease::InOutQuart: {
            float w = t * 2.0f;
            if (w < 1.0f) return 0.5f * w * w * w * w;
            w -= 2.0f;
            return -0.5f * (w * w * w * w - 2.0f);
        }
        case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            const float w = t * 2.0f;
            if (w < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (w - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (w - 1.0f)));
        }
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to keep the dip at
            // about 0.1, as in InBack.
            const float s2 = s * 1.525f;
            float w = t * 2.0f;
            if (w < 1.0f) return 0.5f * (w * w * ((s2 + 1.0f) * w - s2));
            w -= 2.0f;
            return 0.5f * (w * w * ((s2 + 1.0f) * w + s2) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::InElastic: return ElasticIn(t, ElasticPeriod);
        case Ease::OutElastic: return ElasticOut(t, ElasticPeriod);
        case Ease::InOutElastic: {
            // The in-out curve stretches the period over its two halves.
            const float period = ElasticPeriod * 1.5f;
            const float w = t * 2.0f;
            // Both halves meet at 0.5: at w = 1 the second branch takes over, and ElasticOut(0) is
            // 0.
            if (w < 1.0f) return 0.5f * ElasticIn(w, period);
            return 0.5f * ElasticOut(w - 1.0f, period) + 0.5f;
        }
        case Ease::Unset: break;
    }
    // Unset and values outside the enum land here. The recursion ends after one step because
    // Default names a real curve; it must never be Unset.
    return Curve(Default, t);
}

}  // namespace

float Evaluate(Ease e, float t) {
    // The test is negated because comparisons with NaN are false, so `t <= 0` would let it
    // through.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return Curve(e, t);
}

const char* ToString(Ease e) {
    // Indexed by enum value: keep the order of Ease when adding a curve.
    static const char* const kNames[] = {
        "Unset",     "Linear",      "InSine",    "OutSine",    "InOutSine",   "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",     "OutCubic",  "InOutCubic", "InQuart",     "OutQuart",  "InOutQuart",
        "InExpo",    "OutExpo",     "InOutExpo", "InBack",     "OutBack",     "InOutBack", "InBounce",
        "OutBounce", "InOutBounce", "InElastic", "OutElastic", "InOutElastic"};
    // A negative value becomes a huge unsigned one, so the single upper bound check covers both
    // sides.
    const auto i = static_cast<unsigned>(e);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Unset";
}

}  // namespace Engine::Easing
