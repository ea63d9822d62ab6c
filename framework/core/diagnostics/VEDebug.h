#pragma once
// Debug drawing helpers.
#include "platform/engine/DebugLines.h"

namespace Vesmer::Utilities {

class VEDebug {
public:
    // A circle of `segments` debug lines in the plane of constant z, kept `duration` seconds
    // (one frame when 0 or less). Nothing for a radius or segment count of 0 or less.
    static void DrawCircle(Engine::Vector3 position, float radius, Engine::Color color, int segments,
                           float duration = 0.0f);
};

}  // namespace Vesmer::Utilities
