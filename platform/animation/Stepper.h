#pragma once
// Engine-internal: advances the live clip players and animators once per frame, after Update
// and before LateUpdate. Not for game code.
#include "platform/engine/Component.h"

namespace Engine::detail {

class AnimationStepper {
public:
    using StepFn = void (*)(Component*);
    // `step` runs every frame while `c` is alive, enabled and active in the hierarchy.
    static void Add(Component* c, StepFn step);
    static void Remove(Component* c);
};

}  // namespace Engine::detail
