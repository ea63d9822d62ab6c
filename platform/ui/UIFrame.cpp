/*
 * Flattens the enabled canvases into sorted draw units. Collect maps each sorting canvas to the
 * screen and seeds alpha and raycast blocking from the groups above it. Visit then walks the
 * hierarchy depth first, parents before children, passing alpha, blocking and clip by value so
 * that siblings do not affect each other.
 */
#include "platform/ui/UIFrame.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// All four corners are mapped because a rotation can make any of them the extreme one: a unit
// square turned 45 degrees gives a box about 1.41 wide.
Rect ScreenBounds(const Affine2D& m, Rect r) {
    Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMax(), r.yMax()}),
                    m.Apply({r.xMin(), r.yMax()})};
    Vector2 lo = c[0], hi = c[0];
    for (Vector2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {
// No clip yet counts as unbounded, so b is taken whole. Disjoint rectangles give size zero, not a
// negative one: x ranges 0..10 and 20..30 give x0 = 20, x1 = 10, width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(UIDrawUnit& unit, Transform* t, float alpha, bool blocks, std::optional<Rect> clip, bool isRoot) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    // The root is exempt: Collect also starts a walk at overriding canvases, which would otherwise
    // skip themselves.
    if (!isRoot)
        for (Canvas* c : go->GetComponents<Canvas>())
            if (c->enabled() && c->overrideSorting) return;  // drawn as a unit of its own
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Replaces what was inherited: under a parent alpha of 0.5, a group of 0.8 gives 0.8 here
        // but 0.4 in the other branch.
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    Mask* mask = go->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        if (mask && !mask->showMaskGraphic) continue;
        unit.items.push_back({g, alpha, blocks, clip});
    }
    // Narrowed after this object's own graphics were queued, so a mask cuts its children and not
    // itself. A rotated mask clips to its upright bounding box.
    if (mask)
        if (auto* rt = dynamic_cast<RectTransform*>(t))
            clip = Intersect(clip, ScreenBounds(unit.worldToScreen.After(LocalToWorld(*rt)), rt->rect()));
    for (Transform* child : t->children()) Visit(unit, child, alpha, blocks, clip, false);
}
}  // namespace

std::vector<UIDrawUnit> UIFrame::Collect() {
    std::vector<UIDrawUnit> units;
    std::vector<Camera*> cameras = Camera::allCameras();
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
        if (!c->enabled() || c->sortingCanvas() != c) continue;
        UIDrawUnit u;
        u.canvas = c;
        u.sortingOrder = c->sortingOrder;
        u.camera = c->isOverlay() ? nullptr : c->eventCamera();
        if (!c->isOverlay()) {
            // The sort below ranks cameras by their place in this list, so a canvas whose camera
            // is not in it gets no unit.
            if (!u.camera || std::find(cameras.begin(), cameras.end(), u.camera) == cameras.end()) continue;
        }
        auto map = c->WorldToScreen(u.camera);
        if (!map) continue;
        u.worldToScreen = *map;
        Transform* parent = c->transform()->parent();
        // Visit applies the canvas's own groups, so the seed starts at the parent; starting at the
        // canvas would count its alpha twice.
        float alpha = parent ? CanvasGroup::EffectiveAlpha(parent) : 1.0f;
        bool blocks = parent ? CanvasGroup::AllowsRaycasts(parent) : true;
        Visit(u, c->transform(), alpha, blocks, std::nullopt, true);
        units.push_back(std::move(u));
    }
    auto rank = [&](const UIDrawUnit& u) {
        // Overlays rank after the cameras: with two cameras, those rank 0 and 1 and overlays 2.
        if (!u.camera) return static_cast<int>(cameras.size());
        return static_cast<int>(std::find(cameras.begin(), cameras.end(), u.camera) - cameras.begin());
    };
    // Stable, so units with equal camera and order keep the order in which they were collected.
    std::stable_sort(units.begin(), units.end(), [&](const UIDrawUnit& a, const UIDrawUnit& b) {
        int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        return a.sortingOrder < b.sortingOrder;
    });
    return units;
}

}  // namespace Engine
