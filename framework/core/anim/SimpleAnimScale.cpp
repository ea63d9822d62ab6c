/*
 * Plays a show as a tween from scaleStart to scaleEnd and a hide as a tween back to scaleStart,
 * handing each tween to the base's Configure with its direction and end callback.
 */
#include "framework/core/anim/SimpleAnimScale.h"

namespace Korvalen::SimpleAnimation {

using Engine::Vector3;

void SimpleAnimScale::SetScale(float s) { transform()->SetLocalScale({s, s, s}); }

void SimpleAnimScale::Show(bool immediately) {
    if (immediately) {
        SetScale(scaleEnd);
        return;
    }
    Show(nullptr, false);
}

void SimpleAnimScale::Show(std::function<void()> onEndStart, bool immediately) {
    if (immediately) {
        // The action runs before the scale is set.
        if (onEndStart) onEndStart();
        SetScale(scaleEnd);
        return;
    }
    SetScale(scaleStart);
    Engine::Tween tween = Engine::Tweens::Scale(transform(), scaleEnd, EffectiveDuration());
    Configure(tween, true, std::move(onEndStart));
}

void SimpleAnimScale::Hide(std::function<void()> onEndHide, bool immediately) {
    if (immediately) {
        SetScale(scaleStart);
        if (onEndHide) onEndHide();
        return;
    }
    // Unlike Show, no start scale is set first, so the object shrinks from whatever size it has at
    // the call.
    Engine::Tween tween = Engine::Tweens::Scale(transform(), scaleStart, EffectiveDuration());
    Configure(tween, false, std::move(onEndHide));
}

}  // namespace Korvalen::SimpleAnimation
