#pragma once
// Easing curves of the tween kit: each maps linear progress t in [0, 1] to eased progress.
// Built-in curves answer exactly 0 at t = 0 and exactly 1 at t = 1; in between Back and Elastic
// overshoot outside [0, 1].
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
};

// A caller's own curve: linear progress in [0, 1] to eased progress.
using EaseFunction = std::function<float(float)>;

namespace Easing {
inline constexpr Ease Default = Ease::OutQuad;
inline constexpr float BackOvershoot = 1.70158f;
inline constexpr float ElasticPeriod = 0.3f;

// Eased progress of `t` (clamped to [0, 1]) on curve `e`.
float Evaluate(Ease e, float t);
const char* ToString(Ease e);
}  // namespace Easing

}  // namespace Engine
