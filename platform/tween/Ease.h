#pragma once
// Easing curves: each maps linear progress t in [0, 1] to eased progress. Built-in curves answer
// exactly 0 at t = 0 and exactly 1 at t = 1; in between Back and Elastic overshoot outside
// [0, 1]. The tween kit and the screens' Tweener (framework/screens) both read them here.
#include <functional>

namespace Engine {

// `Unset` stands for the kit's default curve (OutQuad), so a zero-initialised ease field reads
// as the default.
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
    // Appended, so the values above keep their numbers.
    InQuint,
    OutQuint,
    InOutQuint,
    InCirc,
    OutCirc,
    InOutCirc,
    Spring,  // overshoots and settles; its progress is clamped to [0, 1]
};

// A caller's own curve: linear progress in [0, 1] to eased progress.
using EaseFunction = std::function<float(float)>;

namespace Easing {
inline constexpr Ease Default = Ease::OutQuad;
inline constexpr float BackOvershoot = 1.70158f;
inline constexpr float ElasticPeriod = 0.3f;

// Eased progress of `t` (clamped to [0, 1]) on curve `e`.
float Evaluate(Ease e, float t);

// How a curve is rounded. Kit: library functions in single precision, the in-out elastic's
// period stretched over its halves (Evaluate). Screens: library functions in double precision
// rounded to single, the in-out elastic at the plain period, bounce's last threshold compared in
// double precision (the screens' Tweener).
enum class Rounding { Kit, Screens };

// `from` + (`to` - `from`) x curve(`t`), with `t` not clamped (except by Linear and Spring):
// the curves beyond [0, 1] go on as their formulas do.
float Between(Ease e, float from, float to, float t, Rounding rounding = Rounding::Kit);
const char* ToString(Ease e);
}  // namespace Easing

}  // namespace Engine
