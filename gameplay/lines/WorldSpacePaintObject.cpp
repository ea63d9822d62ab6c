/*
 * Maps world positions to texture points on a PaintManager's surface and hands them on as stroke
 * points, single dots or whole trails. Dots and trails end the running stroke first and are stored
 * in `pendingLine`, while mouse-style input extends the stroke point by point.
 */
#include "gameplay/lines/WorldSpacePaintObject.h"

#include "platform/engine.h"

using namespace Engine;

// Keeps a paint object that already has this type, along with its stroke state; otherwise the
// manager is told to use one.
WorldSpacePaintObject* WorldSpacePaintObject::Of(PaintManager* manager) {
    if (!manager) return nullptr;
    if (auto* p = dynamic_cast<WorldSpacePaintObject*>(manager->paintObject())) return p;
    return manager->UsePaintObject<WorldSpacePaintObject>();
}

void WorldSpacePaintObject::MyOnMouseButton(Vector3 position, float brushPressure) {
    if (!ObjectForPainting()) {
        Debug::LogError("ObjectForPainting has been destroyed!");
        return;
    }
    const GameObject* go = manager().gameObject();
    if (!processInput || !go || !go->activeInHierarchy()) return;
    isRendered = false;
    // Must be set before MyCalculatePaintPosition, which multiplies the brush size by it.
    pressure = brushPressure;
    if (!isPainting()) SetPainting(true);
    MyCalculatePaintPosition(position, true);
}

bool WorldSpacePaintObject::MyIsInBound(Vector3 position) {
    SurfaceMapping m = manager().mapping();
    const float z = manager().transform()->position().z;
    const Rect& r = m.worldRect;
    // The edges count as inside. Depth is compared exactly, so callers must pass a position on the
    // surface's own z.
    return position.x >= r.xMin() && position.x <= r.xMax() && position.y >= r.yMin() && position.y <= r.yMax() &&
           position.z == z;
}

std::optional<Vector2> WorldSpacePaintObject::MyCalculatePaintPosition(Vector3 position, bool usePostPaint) {
    inBounds = MyIsInBound(position);
    if (inBounds) isPaintingDone = true;
    Transform* t = manager().transform();
    // The inverse transform divides by the scale and this multiplies it back: at scale 2, a point
    // 3 units away becomes 1.5 and then 3 again. It is updated even for positions outside the
    // surface.
    localPosition = Vector3::Scale(t->InverseTransformPoint(position), t->lossyScale());
    if (!inBounds) return std::nullopt;
    SurfaceMapping m = manager().mapping();
    Vector2 tex = m.WorldToTexture(position);
    if (usePostPaint)
        AddStrokePoint(tex, brush().size * pressure);
    else
        paintPosition = tex;
    return tex;
}

void WorldSpacePaintObject::MyDrawPoint(Vector2 position, float brushPressure) {
    pressure = brushPressure;
    // A dot stands alone: it never joins on to an earlier stroke.
    manager().EndStroke();
    DrawPoint(position, brushPressure);
    if (!isPainting()) SetPainting(true);
    isPaintingDone = true;
    pendingLine.positions.assign(1, position);
    pendingLine.brushSizes.assign(1, brush().size * brushPressure);
    // DrawPoint has already drawn the dot, so it is not left waiting to be rendered.
    isRendered = true;
}

void WorldSpacePaintObject::MyDrawLine(const std::vector<Vector2>& positions, const std::vector<float>& pressures) {
    isPaintingDone = true;
    if (!isPainting()) SetPainting(true);
    // The trail is redrawn whole each time; it does not continue the previous one.
    manager().EndStroke();
    pendingLine.positions = positions;
    pendingLine.brushSizes.clear();
    if (!pressures.empty()) {
        // Only the two end sizes are passed on: pressures 1.2, 1.1 and 1.0 with a brush size of 10
        // give 12 and 10.
        pendingLine.brushSizes.push_back(pressures.front() * brush().size);
        pendingLine.brushSizes.push_back(pressures.back() * brush().size);
    }
    isRendered = positions.empty();
}
