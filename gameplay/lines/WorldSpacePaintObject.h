#pragma once
// The paint object of a surface that the pencil paints from world positions: a stroke step at a
// world point, an immediate dot at a texture position and a staged polyline with a start and an
// end brush size. The surface is addressed as a sprite lying on its object (no camera ray).
#include <optional>
#include <vector>

#include "platform/paint.h"

class WorldSpacePaintObject : public Engine::PaintObject {
public:
    explicit WorldSpacePaintObject(Engine::PaintManager& manager) : Engine::PaintObject(manager) {}

    // The manager's paint object, made a world-space one at the first call.
    static WorldSpacePaintObject* Of(Engine::PaintManager* manager);

    // One stroke step at a world position, brush size x `brushPressure`.
    void MyOnMouseButton(Engine::Vector3 position, float brushPressure);
    // Where a world point falls on the surface. Sets the in-bounds flag (and the painting-done
    // flag when in bounds), the local position and, when in bounds, the paint position; with
    // `usePostPaint` the point is added to the stroke.
    virtual std::optional<Engine::Vector2> MyCalculatePaintPosition(Engine::Vector3 position, bool usePostPaint);
    // Whether the surface's world bounds hold `position`, z included.
    virtual bool MyIsInBound(Engine::Vector3 position);
    // One dot at once at a texture position.
    void MyDrawPoint(Engine::Vector2 position, float brushPressure);
    // Stages a polyline; its size runs from the first to the last factor. The next render draws it.
    void MyDrawLine(const std::vector<Engine::Vector2>& positions, const std::vector<float>& pressures);
};
