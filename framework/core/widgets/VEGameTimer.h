#pragma once
// A countdown bar: the slider runs down to 0 over `maxTime`, its fill coloured by a gradient.
#include "platform/engine.h"
#include "platform/engine/Gradient.h"
#include "platform/tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace Vesmer::GameUI {

class VEGameTimer : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Image> fillImage;
    Engine::Gradient gradient;
    float maxTime = 0.0f;
    Engine::Tween countDown;

    void Setup(float time) { maxTime = time; }
    // Starts the countdown; a running one is replaced, and the colour listener is added once.
    void PlayCountDown();
    void OnSlideValueChange(float value);
    // Pauses (false) or resumes (true) the countdown; nothing before the first PlayCountDown.
    void ToggleCountDown(bool isOn);

private:
    Engine::SubscriptionId m_ValueListener = 0;
};

}  // namespace Vesmer::GameUI
