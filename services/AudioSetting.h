#pragma once
// A UI slider over the effects or music volume. It never saves: a change lasts until the
// process ends unless something else saves the volumes.
#include "platform/engine.h"
#include "platform/ui.h"

class AudioSetting : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> m_Slider;  // the slider on the same object, found at creation
    bool isControlSfx = false;
    bool isControlBgm = false;

    void Awake() override;
};
