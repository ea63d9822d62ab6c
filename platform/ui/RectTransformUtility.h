#pragma once
// Screen points against UI rectangles, through the canvas the rectangle belongs to.
#include <optional>

#include "platform/engine/Math.h"

namespace Engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point of `rect`'s local space under a screen point (null camera: overlay canvas).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera = nullptr);
    // The screen point of a world point seen by `camera` (null: the world point's x, y).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace Engine
