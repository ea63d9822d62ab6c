// Clip properties of UI and sprite components.
#include "platform/animation/AnimationClip.h"
#include "platform/engine/GameObject.h"

namespace Engine::detail {

bool ApplyUiProperty(GameObject* target, AnimProperty property, float value) { return false; }

}  // namespace Engine::detail
