#pragma once
// Base of the world renderers (sprites, lines, particles): draw order within a camera and the
// world bounds. Renderers draw when their object is active, the component enabled and the
// object's layer is in the camera's culling mask.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class RenderBatch;
class Camera;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    Vector3 size;
    Bounds() = default;
    Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // True for points inside or on the box in x and y (z is ignored, the game is 2D).
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    void Encapsulate(Vector3 p);
};

class Renderer : public Component {
public:
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool isVisible() const { return isActiveAndEnabled(); }
    virtual Bounds bounds() const;

    // Emits this renderer's triangles as seen through `camera`.
    virtual void Draw(RenderBatch& batch, const Camera& camera) = 0;
};

}  // namespace Engine
