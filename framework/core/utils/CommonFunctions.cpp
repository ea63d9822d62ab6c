/*
 * Turns bracketed text into colour tags, makes objects persistent, and measures angles and layer
 * membership, with no state kept between calls.
 */
#include "framework/core/utils/CommonFunctions.h"

#include <algorithm>

namespace Korvalen::Utils {

std::string CommonFunctions::HighlightText(const std::string& text, const std::string& colorName) {
    const std::string open = Engine::Format("<color={0}>", colorName);
    std::string out;
    for (char c : text) {
        if (c == '[')
            out += open;
        else if (c == ']')
            out += "</color>";
        else
            out += c;
    }
    return out;
}

void CommonFunctions::SetRootThenDontDestroy(Engine::GameObject* go) {
    if (!go) return;
    // Detached first, so the object kept across scene loads is a root and does not depend on a
    // parent.
    go->transform()->SetParent(nullptr);
    Engine::Object::DontDestroyOnLoad(go);
}

namespace {
float UnsignedAngle(Engine::Vector3 u, Engine::Vector3 v) {
    const float root = std::sqrt((u.x * u.x + u.y * u.y + u.z * u.z) * (v.x * v.x + v.y * v.y + v.z * v.z));
    // A vector of (nearly) zero length has no direction, so the angle is 0 instead of a division
    // by zero.
    if (root < 1e-15f) return 0.0f;
    const float dot = u.x * v.x + u.y * v.y + u.z * v.z;
    // Rounding can push the ratio slightly past 1, where acos would return NaN.
    return std::acos(std::clamp(dot / root, -1.0f, 1.0f)) * 57.29578f;
}
}  // namespace

float CommonFunctions::GetAngle360(Engine::Vector3 from, Engine::Vector3 to) {
    const float a = UnsignedAngle(from, to);
    // From (0, 1, 0) to (-1, 0, 0) the plain angle is 90; the target lies 180 degrees from the x
    // axis, more than 90, so the result is 270.
    return UnsignedAngle({1, 0, 0}, to) > 90.0f ? 360.0f - a : a;
}

bool CommonFunctions::IsInLayerMask(const Engine::GameObject* go, uint32_t mask) {
    const uint32_t bit = 1u << (static_cast<uint32_t>(go->layer()) % 32u);
    return (mask & bit) != 0;
}

}  // namespace Korvalen::Utils
