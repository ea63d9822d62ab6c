/*
 * Keeps the graphic's alpha equal to the on state, reapplying it on waking and in each late
 * update; clicks go through SetIsOn, which notifies only on a change.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace Engine {

void Toggle::Awake() {
    Selectable::Awake();
    Show();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    Show();
}

void Toggle::Show() {
    if (Graphic* g = graphic.get()) g->SetRendererAlpha(m_IsOn ? 1.0f : 0.0f);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (m_IsOn == on) {
        Show();
        return;
    }
    // The state is stored first, so listeners already read the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

}  // namespace Engine
