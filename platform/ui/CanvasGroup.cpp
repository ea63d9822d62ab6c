/*
 * Folds the canvas groups on an object and its ancestors into one alpha or one yes/no answer,
 * through a single upward walk.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace Engine {

namespace {
// A false return from f ends the walk at once. ignoreParentGroups takes effect only after the
// inner loop, so other enabled groups on the same object still count.
template <class F>
void ForGroups(const Component* c, F&& f) {
    for (const Transform* t = c ? c->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Component* c) {
    float a = 1.0f;
    ForGroups(c, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Component* c) {
    bool ok = true;
    // The assignment is also the return value: the first non-interactable group ends the walk.
    ForGroups(c, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Component* c) {
    bool ok = true;
    ForGroups(c, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace Engine
