/*
 * Fits a root canvas to the screen or to its camera's view, and answers questions about sorting,
 * camera and scale for nested ones. Most queries first climb to the root and use its settings, so
 * those of a nested canvas don't count there. The climb runs on every call and nothing is cached,
 * so changes of parent or mode show at once. Refresh writes the computed size, scale and position
 * into the RectTransform; it runs on enable and through RefreshAll.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKit.h"

namespace Engine {

namespace {
// Finds the nearest enabled canvas strictly above `c`. Disabled ones are passed over, so disabling
// a parent can make its child a root.
Canvas* ParentCanvas(const Canvas& c) {
    for (Transform* t = c.transform()->parent(); t; t = t->parent())
        for (Canvas* p : t->gameObject()->GetComponents<Canvas>())
            if (p->enabled()) return p;
    return nullptr;
}
}  // namespace

void Canvas::Awake() { UiKit::Install(); }
void Canvas::OnEnable() { Refresh(); }

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    Canvas* c = const_cast<Canvas*>(this);
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return c;
}

// Climbs to the first canvas that overrides sorting, or else to the root. A panel with
// sortingOrder 5 but no override under a root of order 0 therefore draws at 0.
Canvas* Canvas::sortingCanvas() const {
    Canvas* c = const_cast<Canvas*>(this);
    while (!c->overrideSorting) {
        Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return c;
}

int Canvas::renderOrder() const { return sortingCanvas()->sortingOrder; }

// Null when the object has a plain Transform; callers must check.
RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isOverlay() const {
    const Canvas* r = rootCanvas();
    // Camera mode without a camera counts as overlay; eventCamera then gives null too.
    return r->renderMode == RenderMode::ScreenSpaceOverlay ||
           (r->renderMode == RenderMode::ScreenSpaceCamera && !r->worldCamera);
}

Camera* Canvas::eventCamera() const {
    const Canvas* r = rootCanvas();
    switch (r->renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return r->worldCamera.get();
        case RenderMode::WorldSpace: return r->worldCamera ? r->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

float Canvas::scaleFactor() const {
    const Canvas* r = rootCanvas();
    if (r->renderMode == RenderMode::WorldSpace) return 1.0f;
    auto* scaler = r->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    Camera* cam = r->renderMode == RenderMode::ScreenSpaceCamera ? r->worldCamera.get() : nullptr;
    // Scales by the camera's own viewport, which may be smaller than the screen.
    Vector2 size = cam ? cam->pixelRect().size()
                       : Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return scaler->ScaleFor(size);
}

Rect Canvas::pixelRect() const {
    const Canvas* r = rootCanvas();
    if (r->renderMode != RenderMode::WorldSpace) {
        if (Camera* cam = r->renderMode == RenderMode::ScreenSpaceCamera ? r->worldCamera.get() : nullptr)
            return cam->pixelRect();
        return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    }
    RectTransform* rt = r->rectTransform();
    auto map = r->WorldToScreen(r->eventCamera());
    if (!rt || !map) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Starts from a real corner, not from zero, which would stretch the box to the screen origin.
    // A rotated canvas gets the upright box around its corners.
    Vector2 lo = map->Apply(c[0]), hi = lo;
    for (auto& w : c) {
        Vector2 p = map->Apply(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Affine2D> Canvas::WorldToScreen(const Camera* camera) const {
    // Overlay canvases are laid out in pixels, so the identity map is enough.
    if (isOverlay()) return Affine2D{};
    if (!camera) return std::nullopt;
    return camera->WorldToScreen();
}

void Canvas::Refresh() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float sf = scaleFactor();
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    Vector2 size;
    Vector3 pos;
    float scale, angle = 0;
    if (cam) {
        Rect px = cam->pixelRect();
        // Size shrinks by the factor and scale grows by it: 1920x1080 at factor 2 becomes 960x540
        // units drawn at scale 2.
        size = px.size() / sf;
        pos = cam->ScreenToWorldPoint({px.x + px.width * 0.5f, px.y + px.height * 0.5f, planeDistance});
        // orthographicSize is half the view height: size 5 over 1000 pixels gives 0.01 units per
        // pixel.
        float unitsPerPixel = px.height > 0 ? 2.0f * cam->orthographicSize / px.height : 1.0f;
        scale = sf * unitsPerPixel;
        angle = cam->transform()->eulerAngles().z;
    } else {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        size = Vector2{w, h} / sf;
        pos = {w * 0.5f, h * 0.5f, 0};
        scale = sf;
    }
    // `pos` is the centre of the view, so the pivot must be centred. Anchors at a single point
    // make sizeDelta the full size.
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    if (rt->anchorMin() != Vector2{0, 0} || rt->anchorMax() != Vector2{0, 0}) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // Divides out the parent's scale to reach the wanted world scale: 2 under a parent of 4 gives
    // 0.5. A zero axis is left undivided.
    Vector3 ls{ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale, ps.z != 0 ? scale / ps.z : scale};
    if (rt->localScale() != ls) rt->SetLocalScale(ls);
    if (rt->eulerAngles().z != angle) rt->SetEulerAngles({0, 0, angle});
    if (rt->position() != pos) rt->SetPosition(pos);
}

// Nested and world-space canvases return early from Refresh, so only screen-space roots change.
void Canvas::RefreshAll() {
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>())
        if (c->enabled()) c->Refresh();
}

}  // namespace Engine
