/*
 * Builds keyframe lists sorted by time and evaluates them as cubic Hermite segments. The
 * constructor and AddKey keep the order that the binary search in Evaluate depends on.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order, which decides the value on each side
    // of the jump.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::vector<std::pair<float, float>> points) {
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Keyframe> keys;
    keys.reserve(points.size());
    // Each key takes the slope of the line on either side, which makes the cubic straight: (0, 0)
    // to (2, 10) gives slope 5 and evaluates to 5 at time 1. Points at equal times get slope 0
    // instead of a division by zero.
    for (size_t i = 0; i < points.size(); ++i) {
        Keyframe k(points[i].first, points[i].second);
        if (i > 0) {
            const float dt = points[i].first - points[i - 1].first;
            k.inTangent = dt > 0 ? (points[i].second - points[i - 1].second) / dt : 0.0f;
        }
        if (i + 1 < points.size()) {
            const float dt = points[i + 1].first - points[i].first;
            k.outTangent = dt > 0 ? (points[i + 1].second - points[i].second) / dt : 0.0f;
        }
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::AddKey(Keyframe k) {
    auto it = std::upper_bound(m_Keys.begin(), m_Keys.end(), k.time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    m_Keys.insert(it, k);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (time <= m_Keys.front().time) return m_Keys.front().value;
    if (time >= m_Keys.back().time) return m_Keys.back().value;
    // The two range checks above ensure that this finds a key with another before it.
    auto hi =
        std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (!(dt > 0)) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second, so dt scales them to the segment. EaseInOut(0, 0, 1, 10) at 0.25
    // has h01 = 0.15625 and gives 1.5625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
