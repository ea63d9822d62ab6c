/*
 * Carries a screen point into a rectangle's local space by inverting the local-to-world-to-screen
 * map, and tests it there, so turned or scaled rectangles need no special case.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    if (!rect) return false;
    Affine2D worldToScreen = camera ? camera->WorldToScreen() : Affine2D{};
    auto inv = worldToScreen.After(LocalToWorld(*rect)).Inverse();
    // A rectangle scaled to zero has no inverse; `local` then keeps its old value.
    if (!inv) return false;
    local = inv->Apply(screen);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 p;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, p)) return false;
    Rect r = rect->rect();
    // Edges count as inside, so a point on a border shared by two rectangles hits both.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace Engine
