#pragma once
// Base of the controls the finger presses (button, toggle, slider, input field): the
// interactable switch (together with the canvas groups above it) and a colour tint of the
// target graphic for the normal, pressed and disabled states.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventData.h"

namespace Engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the object's own graphic when not set

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return m_Pressed; }
    bool isSelected() const { return m_Selected; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override { m_Selected = true; }
    void OnDeselect() override { m_Selected = false; }

protected:
    void UpdateTint();

private:
    bool m_Pressed = false;
    bool m_Selected = false;
};

}  // namespace Engine
