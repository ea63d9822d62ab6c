/*
 * Tracks the press and tints the target graphic from it. Pointer events update the tint at once,
 * and LateUpdate recomputes it each frame, which picks up changes to `interactable`, `colors` or a
 * canvas group without a notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    m_Pressed = false;
    if (Graphic* g = targetGraphic.get()) g->SetTint(Color::white());
}

void Selectable::LateUpdate() { UpdateTint(); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(this); }

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->SetTint(Color::white());
        return;
    }
    // Disabled wins over pressed.
    Color c = !IsInteractable() ? colors.disabledColor : m_Pressed ? colors.pressedColor : colors.normalColor;
    float k = colors.colorMultiplier;
    // Channels are capped at 1: a pressed 0.78 with a multiplier of 2 becomes 1.
    g->SetTint({std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not tied to IsInteractable(), so a control disabled during the press is still released.
    m_Pressed = false;
    UpdateTint();
}

}  // namespace Engine
