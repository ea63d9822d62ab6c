#pragma once
// Sends an analytics event, configured on its scene object, when the button on the same object
// is clicked or the toggle on it changes.
#include <string>

#include "platform/engine.h"

class LogFirebaseEventOnClick : public Engine::Component {
public:
    enum class UIType { Button = 0, Toggle = 1 };

    std::string eventName = "Unset";
    bool autoAddListener = true;
    std::string eventName_ToggleOff;
    UIType uiType = UIType::Button;

    void Start() override;
    void OnClick();
    void OnToggle(bool isOn);
};
