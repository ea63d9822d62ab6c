/*
 * Ties showing and hiding to the component's life cycle and gives tweens their common settings.
 * OnCreated runs before the first hide because that hide may need what it finds.
 */
#include "framework/core/anim/SimpleAnimBase.h"

namespace Korvalen::SimpleAnimation {

void SimpleAnimBase::Awake() {
    OnCreated();
    if (hideOnAwake) Hide(true);
}

void SimpleAnimBase::OnEnable() {
    if (triggerAnim == TimeTriggerAnim::OnEnable) Show(false);
}

void SimpleAnimBase::Start() {
    if (triggerAnim == TimeTriggerAnim::OnStart) Show(false);
}

Engine::Tween& SimpleAnimBase::Configure(Engine::Tween& tween, bool show, std::function<void()> onEnd) {
    tween.SetEase(show ? showEase : hideEase).SetUpdate(ignoreTimeScale).SetTarget(this);
    // The delay applies to shows only; hides start at once.
    if (show && EffectiveDelay() > 0.0f) tween.SetDelay(EffectiveDelay());
    if (onEnd) tween.OnComplete(std::move(onEnd));
    return tween;
}

}  // namespace Korvalen::SimpleAnimation
