#pragma once
// An on/off control: a click flips it and raises onValueChanged with the new state; the
// `graphic` (a check mark) shows while it is on.
#include "platform/engine/Action.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Action<bool> onValueChanged;
    Ref<Graphic> graphic;

    void Awake() override;
    void LateUpdate() override;
    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(PointerEventData& e) override;

private:
    void Show();
    bool m_IsOn = true;
};

}  // namespace Engine
