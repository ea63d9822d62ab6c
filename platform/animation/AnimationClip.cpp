/*
 * Holds a list of curve bindings and poses an object from them: each binding finds its target by
 * path, evaluates its curve and writes the value. Times are used as given, so players pass theirs
 * through WrapClipTime first.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace Engine {

AnimationClip& AnimationClip::SetCurve(const std::string& path, AnimProperty property, AnimationCurve curve) {
    for (auto& b : m_Bindings)
        if (!b.custom && b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return *this;
        }
    // One binding per path and built-in property, so setting it again replaces the curve above.
    m_Bindings.push_back({path, property, nullptr, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SetCurve(const std::string& path, Setter setter, AnimationCurve curve) {
    // The property is only filler, because sampling tests the custom setter first.
    m_Bindings.push_back({path, AnimProperty::LocalScaleX, std::move(setter), std::move(curve)});
    return *this;
}

float AnimationClip::length() const {
    if (explicitLength > 0) return explicitLength;
    float len = 0;
    for (const auto& b : m_Bindings) len = std::max(len, b.curve.EndTime());
    return len;
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    for (const auto& b : m_Bindings) {
        GameObject* target = root;
        if (!b.path.empty()) {
            Transform* t = root->transform()->Find(b.path);
            if (!t) continue;
            target = t->gameObject();
        }
        const float v = b.curve.Evaluate(time);
        if (b.custom)
            b.custom(target, v);
        else
            detail::ApplyAnimProperty(target, b.property, v);
    }
}

// With length 2, Loop turns -0.5 into 1.5, and PingPong turns 3 into 1 on the way back. A zero
// length returns early, before fmod could divide by it.
float WrapClipTime(float time, float length, WrapMode mode) {
    if (!(length > 0)) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2 * length);
            if (t < 0) t += 2 * length;
            return t > length ? 2 * length - t : t;
        }
        default: return time < 0 ? 0.0f : (time > length ? length : time);
    }
}

}  // namespace Engine
