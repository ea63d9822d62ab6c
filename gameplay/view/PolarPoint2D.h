/*
 * Converts between polar and Cartesian coordinates in the XY plane, dropping z one way and
 * returning it as zero the other.
 */
#pragma once
// A point in polar coordinates (angle in radians).
#include <cmath>

#include "platform/engine/Math.h"

struct PolarPoint2D {
    float radius = 0.0f;
    float angle = 0.0f;

    PolarPoint2D() = default;
    PolarPoint2D(float r, float a) : radius(r), angle(a) {}

    static Engine::Vector3 Polar2Descartes(PolarPoint2D polar) {
        return {polar.radius * std::cos(polar.angle), polar.radius * std::sin(polar.angle), 0.0f};
    }
    static PolarPoint2D Descartes2Polar(Engine::Vector3 p) {
        // atan2 keeps the quadrant: (0, -2, 5) gives radius 2 and angle about -1.571.
        return {std::sqrt(p.x * p.x + p.y * p.y), std::atan2(p.y, p.x)};
    }
};
