#pragma once
// A UI toggle that mutes or restores the effects or music volume (and saves the volumes).
#include "platform/engine.h"
#include "platform/ui.h"

class AudioToggle : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> m_Slider;  // the toggle on the same object, found at creation
    bool isControlSfx = false;
    bool isControlBgm = false;
    bool saveOnChangeValue = true;

    void Awake() override;
    void SetSfxValue(bool on);
    void SetBgmValue(bool on);
};
