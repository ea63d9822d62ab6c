/*
 * Finds the graphics under a screen point by walking the collected draw list backwards, so what
 * draws last is reported first. Each item must pass its raycast flags, its clip rectangle, its own
 * shape test and finally the search for a raycaster on its canvas chain.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFrame.h"

namespace Engine {

namespace {
// Only raycasters that sit on an object with a Canvas count.
bool HasRaycaster(Canvas* c) {
    for (Transform* t = c ? c->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!go->GetComponent<Canvas>()) continue;
        if (auto* r = go->GetComponent<GraphicRaycaster>(); r && r->enabled()) return true;
    }
    return false;
}
}  // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vector2 screen) {
    // Canvases are placed first, so the test uses their current position.
    Canvas::RefreshAll();
    std::vector<UIDrawUnit> units = UIFrame::Collect();
    std::vector<RaycastResult> hits;
    int depth = 0;
    // Counting down from the total, skipped items included, gives each item its draw position:
    // units of 3 and 2 items run from 4 down to 0.
    for (const auto& u : units) depth += static_cast<int>(u.items.size());
    for (auto u = units.rbegin(); u != units.rend(); ++u) {
        for (auto it = u->items.rbegin(); it != u->items.rend(); ++it) {
            --depth;
            Graphic* g = it->graphic;
            if (!g->raycastTarget || !it->blocksRaycasts) continue;
            if (it->clip && !(screen.x >= it->clip->xMin() && screen.x <= it->clip->xMax() &&
                              screen.y >= it->clip->yMin() && screen.y <= it->clip->yMax()))
                continue;
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            // The local-to-screen map is inverted to bring the point into the graphic's space. A
            // map without an inverse, such as one with zero scale, cannot be hit.
            auto inv = u->worldToScreen.After(LocalToWorld(*rt)).Inverse();
            if (!inv || !g->IsRaycastLocationValid(inv->Apply(screen))) continue;
            Canvas* c = g->canvas();
            if (!HasRaycaster(c)) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.canvas = c;
            r.eventCamera = u->camera;
            r.screenPosition = screen;
            r.sortingOrder = u->sortingOrder;
            r.depth = depth;
            hits.push_back(r);
        }
    }
    return hits;
}

}  // namespace Engine
