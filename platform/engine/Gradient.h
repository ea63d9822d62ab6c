#pragma once
// A colour gradient: colour keys over 0..1, blended linearly; before the first and after the
// last key the end colours hold.
#include <algorithm>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

class Gradient {
public:
    std::vector<GradientColorKey> colorKeys{{Color::white(), 0.0f}, {Color::white(), 1.0f}};

    Color Evaluate(float t) const {
        if (colorKeys.empty()) return Color::white();
        std::vector<GradientColorKey> keys = colorKeys;
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].time) continue;
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            const Color a = keys[i - 1].color, b = keys[i].color;
            return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
        }
        return keys.back().color;
    }
};

}  // namespace Engine
