/*
 * Computes eased values with closed-form formulas, each curve written as a start plus a change
 * times a shape. Evaluate and Between both end in one switch, Curve, which is instantiated once
 * per rounding mode so that the mode is settled at compile time and picks the maths functions
 * through Fn. Bounce and elastic shapes live in helpers of their own because several cases reuse
 * them. Nothing here keeps state, so a result depends on the arguments alone. Evaluate pins both
 * ends of the range before it reaches the formulas, while Between hands its progress straight to
 * them.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace Engine::Easing {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI / 2.0f;

// The library functions, in single precision or as double-precision results rounded to single.
template <Rounding R>
struct Fn {
    // The double path may differ from the single one in the last bits, so swapping one for the
    // other can change results slightly.
    static float Pow(float a, float b) {
        if constexpr (R == Rounding::Kit) return std::pow(a, b);
        return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
    }
    static float Sin(float v) {
        if constexpr (R == Rounding::Kit) return std::sin(v);
        return static_cast<float>(std::sin(static_cast<double>(v)));
    }
    static float Cos(float v) {
        if constexpr (R == Rounding::Kit) return std::cos(v);
        return static_cast<float>(std::cos(static_cast<double>(v)));
    }
    static float Sqrt(float v) { return std::sqrt(v); }  // correctly rounded either way
};

// NaN fails both comparisons and comes back as NaN.
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Each curve as start + change x shape, in the order of operations the callers have always
// seen (a change of 1 from 0 gives the shape itself, exactly).
template <Rounding R>
float OutBounce(float start, float end, float value) {
    // In this and the helpers below, `end` is the change, not the final value. 7.5625 is 2.75
    // squared, so the first parabola reaches the full change exactly where its range ends, at
    // 1/2.75.
    if (value < 1.0f / 2.75f) return end * (7.5625f * value * value) + start;
    if (value < 2.0f / 2.75f) {
        // Centres the next parabola on its own lowest point, here 0.75 of the change. For 0.5 the
        // shifted value is about -0.04545, giving 0.015625 + 0.75 = 0.765625.
        value -= 1.5f / 2.75f;
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    // The arcs on both sides of this threshold meet at the full change, so the precision of the
    // test causes no visible jump.
    const bool third = R == Rounding::Kit ? value < 2.5f / 2.75f : static_cast<double>(value) < 2.5 / 2.75;
    if (third) {
        value -= 2.25f / 2.75f;
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    value -= 2.625f / 2.75f;
    return end * (7.5625f * value * value + 0.984375f) + start;
}
template <Rounding R>
float InBounce(float start, float end, float value) {
    // Runs the out curve backwards and subtracts it from the change. The inner call starts from 0
    // so that `start` is added only once.
    return end - OutBounce<R>(0.0f, end, 1.0f - value) + start;
}

template <Rounding R>
float ElasticIn(float start, float end, float value, float period) {
    using F = Fn<R>;
    // Shifted to end at 0, where the power is 1 and the quarter-period phase makes the sine -1, so
    // the curve lands on the full change. At progress 0 a residue of about -0.0005 of the change
    // remains with the default period.
    value -= 1.0f;
    return -(end * F::Pow(2.0f, 10.0f * value) * F::Sin((value - period / 4.0f) * (2.0f * kPi) / period)) + start;
}
template <Rounding R>
float ElasticOut(float start, float end, float value, float period) {
    using F = Fn<R>;
    // Mirror of the in curve: at 0 the sine is -1 and cancels the added change, and at 1 about
    // 0.0005 of the change is left over.
    return end * F::Pow(2.0f, -10.0f * value) * F::Sin((value - period / 4.0f) * (2.0f * kPi) / period) + end + start;
}

// Kit: the period stretches over the two halves, each half being half a curve. Screens: each
// half at the plain period.
template <Rounding R>
float InOutElastic(float start, float end, float value) {
    using F = Fn<R>;
    value *= 2.0f;
    if constexpr (R == Rounding::Kit) {
        const float period = ElasticPeriod * 1.5f;
        // Both halves work from 0 and are scaled by one half; they join at half the change when
        // the doubled value is 1.
        if (value < 1.0f) return 0.5f * ElasticIn<R>(0.0f, end, value, period) + start;
        return 0.5f * ElasticOut<R>(0.0f, end, value - 1.0f, period) + 0.5f * end + start;
    } else {
        // Exact comparison works because doubling 0 and 1 is exact; without these returns the
        // decaying power would leave a small residue at both ends.
        if (value == 0.0f) return start;
        if (value == 2.0f) return start + end;
        const float phase = ElasticPeriod / 4.0f;
        if (value < 1.0f) {
            value -= 1.0f;
            return -0.5f *
                       (end * F::Pow(2.0f, 10.0f * value) * F::Sin((value - phase) * (2.0f * kPi) / ElasticPeriod)) +
                   start;
        }
        value -= 1.0f;
        return end * F::Pow(2.0f, -10.0f * value) * F::Sin((value - phase) * (2.0f * kPi) / ElasticPeriod) * 0.5f +
               end + start;
    }
}

// `value` is a by-value copy that the cases rescale freely. The in-out cases double it, use the
// first half below 1, then shift it for the second half.
template <Rounding R>
float Curve(Ease e, float start, float to, float value) {
    using F = Fn<R>;
    float end = to - start;  // the change
    const float s = BackOvershoot;
    switch (e) {
        case Ease::Linear: return start + end * Clamp01(value);
        case Ease::InSine: return -end * F::Cos(value * kHalfPi) + end + start;
        case Ease::OutSine: return end * F::Sin(value * kHalfPi) + start;
        case Ease::InOutSine: return -end / 2.0f * (F::Cos(kPi * value) - 1.0f) + start;
        case Ease::InQuad: return end * value * value + start;
        case Ease::OutQuad: return -end * value * (value - 2.0f) + start;
        case Ease::InOutQuad:
            value *= 2.0f;
            if (value < 1.0f) return end / 2.0f * value * value + start;
            value -= 1.0f;
            return -end / 2.0f * (value * (value - 2.0f) - 1.0f) + start;
        case Ease::InCubic: return end * value * value * value + start;
        case Ease::OutCubic: value -= 1.0f; return end * (value * value * value + 1.0f) + start;
        case Ease::InOutCubic:
            value *= 2.0f;
            if (value < 1.0f) return end / 2.0f * value * value * value + start;
            // Shifting by 2 puts the second half in [-1, 0], so its power term vanishes at the
            // end. For progress 0.75 the value is -0.5 and the shape is (-0.125 + 2) / 2 = 0.9375.
            value -= 2.0f;
            return end / 2.0f * (value * value * value + 2.0f) + start;
        case Ease::InQuart: return end * value * value * value * value + start;
        case Ease::OutQuart: value -= 1.0f; return -end * (value * value * value * value - 1.0f) + start;
        case Ease::InOutQuart:
            value *= 2.0f;
            if (value < 1.0f) return end / 2.0f * value * value * value * value + start;
            value -= 2.0f;
            return -end / 2.0f * (value * value * value * value - 2.0f) + start;
        case Ease::InQuint: return end * value * value * value * value * value + start;
        case Ease::OutQuint: value -= 1.0f; return end * (value * value * value * value * value + 1.0f) + start;
        case Ease::InOutQuint:
            value *= 2.0f;
            if (value < 1.0f) return end / 2.0f * value * value * value * value * value + start;
            value -= 2.0f;
            return end / 2.0f * (value * value * value * value * value + 2.0f) + start;
        // At progress 0 the power is 2^-10, not 0: Between from 0 to 100 starts at about 0.098.
        case Ease::InExpo: return end * F::Pow(2.0f, 10.0f * (value - 1.0f)) + start;
        case Ease::OutExpo: return end * (-F::Pow(2.0f, -10.0f * value) + 1.0f) + start;
        case Ease::InOutExpo:
            value *= 2.0f;
            if (value < 1.0f) return end / 2.0f * F::Pow(2.0f, 10.0f * (value - 1.0f)) + start;
            value -= 1.0f;
            return end / 2.0f * (-F::Pow(2.0f, -10.0f * value) + 2.0f) + start;
        // The root is real only for values from -1 to 1.
        case Ease::InCirc: return -end * (F::Sqrt(1.0f - value * value) - 1.0f) + start;
        case Ease::OutCirc: value -= 1.0f; return end * F::Sqrt(1.0f - value * value) + start;
        case Ease::InOutCirc:
            value *= 2.0f;
            if (value < 1.0f) return -end / 2.0f * (F::Sqrt(1.0f - value * value) - 1.0f) + start;
            value -= 2.0f;
            return end / 2.0f * (F::Sqrt(1.0f - value * value) + 1.0f) + start;
        // Dips below the start first: at progress 0.5 the shape is about -0.088.
        case Ease::InBack: return end * value * value * ((s + 1.0f) * value - s) + start;
        case Ease::OutBack: value -= 1.0f; return end * (value * value * ((s + 1.0f) * value + s) + 1.0f) + start;
        case Ease::InOutBack: {
            // The larger factor makes up for halving each side, keeping the overshoot near 10% of
            // the change.
            const float s2 = s * 1.525f;
            value *= 2.0f;
            if (value < 1.0f) return end / 2.0f * (value * value * ((s2 + 1.0f) * value - s2)) + start;
            value -= 2.0f;
            return end / 2.0f * (value * value * ((s2 + 1.0f) * value + s2) + 2.0f) + start;
        }
        case Ease::InBounce: return InBounce<R>(start, end, value);
        case Ease::OutBounce: return OutBounce<R>(start, end, value);
        case Ease::InOutBounce:
            if (value < 0.5f) return InBounce<R>(0.0f, end, value * 2.0f) * 0.5f + start;
            return OutBounce<R>(0.0f, end, value * 2.0f - 1.0f) * 0.5f + end * 0.5f + start;
        case Ease::InElastic:
            // Here `end` is the change, so `start + end` is the final value.
            if (R == Rounding::Screens && (value == 0.0f || value == 1.0f)) return value == 0.0f ? start : start + end;
            return ElasticIn<R>(start, end, value, ElasticPeriod);
        case Ease::OutElastic:
            if (R == Rounding::Screens && (value == 0.0f || value == 1.0f)) return value == 0.0f ? start : start + end;
            return ElasticOut<R>(start, end, value, ElasticPeriod);
        case Ease::InOutElastic: return InOutElastic<R>(start, end, value);
        case Ease::Spring:
            // The clamp also keeps the base of the fractional power below from going negative,
            // which would give NaN.
            value = Clamp01(value);
            // The sine fades out as progress nears 1, leaving exactly 1 there. At 0.5 the result
            // is about 1.05, already past the target.
            value = (F::Sin(value * kPi * (0.2f + 2.5f * value * value * value)) * F::Pow(1.0f - value, 2.2f) + value) *
                    (1.0f + 1.2f * (1.0f - value));
            return start + end * value;
        case Ease::Unset: break;
    }
    // Reached with `value` untouched. Default must name a curve with its own case, or this call
    // would recurse without end.
    return Curve<R>(Default, start, to, value);
}

}  // namespace

float Evaluate(Ease e, float t) {
    // Written as a negated test because NaN compares false with everything. These two returns give
    // exact ends even for the exponential and elastic formulas.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return Curve<Rounding::Kit>(e, 0.0f, 1.0f, t);
}

float Between(Ease e, float from, float to, float t, Rounding rounding) {
    return rounding == Rounding::Kit ? Curve<Rounding::Kit>(e, from, to, t) : Curve<Rounding::Screens>(e, from, to, t);
}

const char* ToString(Ease e) {
    static const char* const kNames[] = {
        "Unset",      "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",
        "InOutQuad",  "InCubic",     "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart",
        "InExpo",     "OutExpo",     "InOutExpo", "InBack",     "OutBack",      "InOutBack", "InBounce",
        "OutBounce",  "InOutBounce", "InElastic", "OutElastic", "InOutElastic", "InQuint",   "OutQuint",
        "InOutQuint", "InCirc",      "OutCirc",   "InOutCirc",  "Spring"};
    // Names are looked up by position, so the table must follow the order of the enum. The
    // unsigned cast turns negative values into large ones, which the bound check maps to "Unset".
    const auto i = static_cast<unsigned>(e);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Unset";
}

}  // namespace Engine::Easing
