/*
 * Supplies what drawable elements share: the canvas lookup, the default rectangle hit test and the
 * final draw colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKit.h"

namespace Engine {

void Graphic::Awake() { UiKit::Install(); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Disabled canvases are passed over, so a graphic under one belongs to the next enabled canvas
// above it.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

bool Graphic::IsRaycastLocationValid(Vector2 local) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Color32 Graphic::DrawColor(float alpha) const {
    // With a white tint, a colour alpha of 0.8, a group alpha of 0.5 and a renderer alpha of 0.5
    // give 0.2.
    Color c = color * m_Tint;
    c.a *= alpha * m_RendererAlpha;
    return Color32::From(c);
}

}  // namespace Engine
