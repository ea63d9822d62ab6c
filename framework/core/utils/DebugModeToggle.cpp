/*
 * Binds the button or toggle found on the same object when it starts; with Manual, or when the
 * expected control is missing, it binds nothing.
 */
#include "framework/core/utils/DebugModeToggle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Korvalen::Utils {

void DebugModeToggle::Start() {
    Engine::Ref<DebugModeToggle> self = this;
    if (uiType == InteractType::Toggle) {
        if (auto* toggle = GetComponent<Engine::Toggle>()) {
            // Shows the current mode without raising onValueChanged, so start-up does not count as
            // a switch by the user.
            toggle->SetIsOnWithoutNotify(DebugManager::DebugModeActive());
            toggle->onValueChanged += [self](bool on) {
                if (self) self->ToggleDebugMode(on);
            };
        }
    } else if (uiType == InteractType::Button) {
        if (auto* button = GetComponent<Engine::Button>()) {
            button->onClick += [self] {
                if (self) self->ToggleDebugMode();
            };
        }
    }
}

}  // namespace Korvalen::Utils
