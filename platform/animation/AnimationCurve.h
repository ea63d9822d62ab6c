#pragma once
// A keyframed float curve: cubic Hermite segments between keys, held flat before the first key
// and after the last. An infinite tangent makes a step (the segment holds its left value).
#include <utility>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight lines through (time, value) points.
    static AnimationCurve Linear(std::vector<std::pair<float, float>> points);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    void AddKey(Keyframe k);  // kept sorted by time
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    int length() const { return static_cast<int>(m_Keys.size()); }
    float Evaluate(float time) const;
    // Time of the last key (0 when empty).
    float EndTime() const { return m_Keys.empty() ? 0.0f : m_Keys.back().time; }

private:
    std::vector<Keyframe> m_Keys;
};

}  // namespace Engine
