#pragma once
// A pressable control: a press and release on it while interactable raises onClick.
#include "platform/engine/Action.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Action<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks it as the finger would (nothing when not interactable).
    void Press();
};

}  // namespace Engine
