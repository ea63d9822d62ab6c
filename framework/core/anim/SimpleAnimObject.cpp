/*
 * Passes each show, hide or duration change on to the animation components found on the same
 * object. Every entry point calls Initialize first, so the list is ready even if Awake has not
 * run.
 */
#include "framework/core/anim/SimpleAnimObject.h"

#include <stdexcept>

namespace Korvalen::SimpleAnimation {

void SimpleAnimObject::Initialize() {
    if (checkInit) return;
    // The search happens once; components added to the object later are not picked up.
    for (SimpleAnimBase* anim : gameObject()->GetComponents<SimpleAnimBase>()) simpleAnim.emplace_back(anim);
    checkInit = true;
}

void SimpleAnimObject::Show(bool immediately) {
    Initialize();
    for (auto& anim : simpleAnim)
        if (anim && anim->enabled()) anim->Show(immediately);
    // Records the last request, not the end of the animation, which may still be running.
    hasShown = true;
}

void SimpleAnimObject::Show(std::function<void()> onEndShow, bool immediately) {
    Initialize();
    // Each component receives the action, so with three animations it can run three times, once as
    // each one ends.
    for (auto& anim : simpleAnim)
        if (anim && anim->enabled()) anim->Show(onEndShow, immediately);
    hasShown = true;
}

void SimpleAnimObject::Hide(bool immediately) {
    Initialize();
    for (auto& anim : simpleAnim)
        if (anim && anim->isActiveAndEnabled()) anim->Hide(immediately);
    hasShown = false;
}

void SimpleAnimObject::Hide(std::function<void()> onEndHide, bool immediately) {
    Initialize();
    for (auto& anim : simpleAnim)
        if (anim && anim->isActiveAndEnabled()) anim->Hide(onEndHide, immediately);
    hasShown = false;
}

float SimpleAnimObject::TimeDuration() {
    Initialize();
    // Only the first entry counts: if it has been destroyed, this throws even when later ones are
    // alive.
    if (simpleAnim.empty() || !simpleAnim.front()) throw std::logic_error("SimpleObject has no SimpleAnimBase");
    return simpleAnim.front()->timeDuration;
}

void SimpleAnimObject::SetTimeDuration(float seconds) {
    Initialize();
    for (auto& anim : simpleAnim)
        if (anim) anim->timeDuration = seconds;
}

SimpleAnimBase* SimpleAnimObject::GetAnimBase() {
    Initialize();
    if (simpleAnim.empty() || !simpleAnim.front()) {
        Engine::Debug::LogError("This SimpleAnimObject does not have any SimpleAnimBase component");
        return nullptr;
    }
    return simpleAnim.front().get();
}

}  // namespace Korvalen::SimpleAnimation
