#pragma once
// Alpha, interactivity and click blocking for a UI subtree; groups multiply down the hierarchy
// unless one ignores its parents.
#include "platform/engine/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the enabled groups on `c`'s object and above it.
    static float EffectiveAlpha(const Component* c);
    static bool AllowsInteraction(const Component* c);
    static bool AllowsRaycasts(const Component* c);
};

}  // namespace Engine
