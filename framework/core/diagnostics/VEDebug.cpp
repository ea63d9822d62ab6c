/*
 * Approximates a circle by straight chords between points at equal angles around the centre.
 */
#include "framework/core/diagnostics/VEDebug.h"

#include <cmath>

namespace Vesmer::Utilities {

void VEDebug::DrawCircle(Engine::Vector3 p, float radius, Engine::Color color, int segments, float duration) {
    if (radius <= 0.0f || segments <= 0) return;
    // The angle of one segment in radians: 4 segments give 90 degrees, about 1.571.
    const float step = 360.0f / static_cast<float>(segments) * 0.017453292f;
    for (int i = 0; i < segments; ++i) {
        // Each chord ends at the angle where the next one starts, so the outline has no gaps.
        const float a = static_cast<float>(i) * step, b = static_cast<float>(i + 1) * step;
        Engine::DebugLines::DrawLine({p.x + radius * std::cos(a), p.y + radius * std::sin(a), p.z},
                                     {p.x + radius * std::cos(b), p.y + radius * std::sin(b), p.z}, color, duration);
    }
}

}  // namespace Vesmer::Utilities
