// How clips write the properties they drive.
#include "platform/animation/AnimationClip.h"
#include "platform/engine/GameObject.h"

namespace Engine::detail {

// The result tells whether the value was taken: false for a null target, otherwise true for the
// cases handled here, and whatever ApplyUiProperty answers for the rest.
bool ApplyAnimProperty(GameObject* target, AnimProperty property, float value) {
    if (!target) return false;
    Transform* t = target->transform();
    switch (property) {
        case AnimProperty::LocalPositionX:
        case AnimProperty::LocalPositionY:
        case AnimProperty::LocalPositionZ: {
            // The whole vector is read, one axis replaced and the vector set again, so separate X,
            // Y and Z writes keep each other's values.
            Vector3 p = t->localPosition();
            (property == AnimProperty::LocalPositionX   ? p.x
             : property == AnimProperty::LocalPositionY ? p.y
                                                        : p.z) = value;
            t->SetLocalPosition(p);
            return true;
        }
        case AnimProperty::LocalScaleX:
        case AnimProperty::LocalScaleY:
        case AnimProperty::LocalScaleZ: {
            Vector3 s = t->localScale();
            (property == AnimProperty::LocalScaleX ? s.x : property == AnimProperty::LocalScaleY ? s.y : s.z) = value;
            t->SetLocalScale(s);
            return true;
        }
        case AnimProperty::LocalEulerZ: {
            Vector3 e = t->localEulerAngles();
            e.z = value;
            t->SetLocalEulerAngles(e);
            return true;
        }
        case AnimProperty::Active: {
            // The value is a float, so on and off split at one half: 0.5 is off, 0.51 is on.
            // SetActive runs only on a change, not on each repeated write.
            const bool on = value > 0.5f;
            if (target->activeSelf() != on) target->SetActive(on);
            return true;
        }
        default: return ApplyUiProperty(target, property, value);
    }
}

}  // namespace Engine::detail
