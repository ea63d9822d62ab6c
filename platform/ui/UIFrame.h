#pragma once
// The UI as it is drawn this frame: units (a root canvas, or a nested canvas that overrides
// the sorting) in draw order, each with its graphics in hierarchy order. Drawing and clicks
// both read it, so what is hit is what is seen on top.
#include <optional>
#include <vector>

#include "platform/render/RenderBatch.h"

namespace Engine {

class Camera;
class Canvas;
class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // screen pixels, from the masks above it
};

struct UIDrawUnit {
    Canvas* canvas = nullptr;  // the canvas deciding the order
    Camera* camera = nullptr;  // null: drawn as an overlay
    int sortingOrder = 0;
    Affine2D worldToScreen;
    std::vector<UIDrawItem> items;
};

class UIFrame {
public:
    // Every unit in draw order: for each camera by depth its units by sorting order, then the
    // overlay units by sorting order.
    static std::vector<UIDrawUnit> Collect();
};

// The on-screen bounding box of a local rectangle.
Rect ScreenBounds(const Affine2D& localToScreen, Rect local);

}  // namespace Engine
