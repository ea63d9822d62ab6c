/*
 * Connects the component to its Button or Toggle in Start, after which a click or change sends the
 * configured event name.
 */
#include "services/LogFirebaseEventOnClick.h"

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "services/FirebaseManager.h"

void LogFirebaseEventOnClick::Start() {
    if (!autoAddListener) return;
    // The listeners may outlive this component, so they hold a Ref and test it before the call.
    Engine::Ref<LogFirebaseEventOnClick> self(this);
    if (uiType == UIType::Toggle) {
        if (auto* toggle = GetComponent<Engine::Toggle>())
            toggle->onValueChanged.Add([self](bool isOn) {
                if (self) self->OnToggle(isOn);
            });
    } else if (auto* button = GetComponent<Engine::Button>()) {
        button->onClick.Add([self] {
            if (self) self->OnClick();
        });
    }
}

void LogFirebaseEventOnClick::OnClick() { FirebaseManager::LogEvent(eventName); }

void LogFirebaseEventOnClick::OnToggle(bool isOn) { FirebaseManager::LogEvent(isOn ? eventName : eventName_ToggleOff); }
