// Clip properties of UI and sprite components.
#include "platform/animation/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Engine::detail {
namespace {

// Writes channel `property - first` (red, green, blue, alpha) of `c`.
bool SetChannel(Color* c, AnimProperty property, AnimProperty first, float value) {
    // Callers pass null when the object lacks the component, which becomes their false result.
    if (!c) return false;
    // Relies on the four enumerators being consecutive in R, G, B, A order: ImageColorB is two
    // past ImageColorR, so i is 2 and blue is written. Any offset other than 0, 1 or 2 lands on
    // alpha.
    const int i = static_cast<int>(property) - static_cast<int>(first);
    (i == 0 ? c->r : i == 1 ? c->g : i == 2 ? c->b : c->a) = value;
    return true;
}

}  // namespace

// `target` must not be null: it is used unchecked here, and ApplyAnimProperty has tested it before
// passing it on. False means that the object lacks the needed component or that the property has
// no case here.
bool ApplyUiProperty(GameObject* target, AnimProperty property, float value) {
    switch (property) {
        case AnimProperty::AnchoredPositionX:
        case AnimProperty::AnchoredPositionY: {
            // An object whose transform is not a RectTransform has no anchored position, so the
            // write is refused.
            auto* rt = dynamic_cast<RectTransform*>(target->transform());
            if (!rt) return false;
            Vector2 p = rt->anchoredPosition();
            (property == AnimProperty::AnchoredPositionX ? p.x : p.y) = value;
            rt->SetAnchoredPosition(p);
            return true;
        }
        case AnimProperty::CanvasGroupAlpha: {
            auto* g = target->GetComponent<CanvasGroup>();
            if (!g) return false;
            g->alpha = value;
            return true;
        }
        case AnimProperty::ImageColorR:
        case AnimProperty::ImageColorG:
        case AnimProperty::ImageColorB:
        case AnimProperty::ImageColorA: {
            auto* g = target->GetComponent<Graphic>();
            // Passes the address of the component's own color, so one channel changes in place and
            // the other three stay.
            return SetChannel(g ? &g->color : nullptr, property, AnimProperty::ImageColorR, value);
        }
        case AnimProperty::SpriteColorR:
        case AnimProperty::SpriteColorG:
        case AnimProperty::SpriteColorB:
        case AnimProperty::SpriteColorA: {
            auto* s = target->GetComponent<SpriteRenderer>();
            return SetChannel(s ? &s->color : nullptr, property, AnimProperty::SpriteColorR, value);
        }
        default: return false;
    }
}

}  // namespace Engine::detail
