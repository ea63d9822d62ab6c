/*
 * Fades by writing the canvas group's alpha, with show and hide sharing Play and swapping its end
 * points. OnCreated looks for a group only when none was assigned.
 */
#include "framework/core/anim/SimpleAnimFade.h"

namespace Korvalen::SimpleAnimation {

void SimpleAnimFade::OnCreated() {
    if (!canvasGroup) canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup) Engine::Debug::LogError("SimpleAnimFade: " + gameObject()->name() + " has no canvas group");
}

void SimpleAnimFade::Play(float from, float to, bool show, std::function<void()> onEnd, bool immediately) {
    Engine::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // The immediate path starts no tween, ignores the delay and runs onEnd before returning.
    if (immediately) {
        group->alpha = to;
        if (onEnd) onEnd();
        return;
    }
    // Set before the tween starts, so a delayed show already waits at its starting opacity.
    group->alpha = from;
    // The setter holds a handle, not a raw pointer, so it writes nothing once the group is
    // destroyed.
    Engine::Ref<Engine::CanvasGroup> ref = group;
    Engine::Tween tween = Engine::Tweens::FromTo<float>(
        from, to,
        [ref](float a) {
            if (ref) ref->alpha = a;
        },
        EffectiveDuration(), group);
    Configure(tween, show, std::move(onEnd));
}

void SimpleAnimFade::Show(std::function<void()> onEndStart, bool immediately) {
    Play(opacityStart, opacityEnd, true, std::move(onEndStart), immediately);
}

void SimpleAnimFade::Hide(std::function<void()> onEndHide, bool immediately) {
    Play(opacityEnd, opacityStart, false, std::move(onEndHide), immediately);
}

}  // namespace Korvalen::SimpleAnimation
