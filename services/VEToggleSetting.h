#pragma once
// Shows one settings switch as two objects (on / off) and changes it when told.
#include <string>

#include "platform/engine.h"

namespace Vesmer::GameUI {

class VEToggleSetting : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> toggleOn;   // shown while the switch is on
    Engine::Ref<Engine::GameObject> toggleOff;  // shown while it is off
    std::string setting;                        // "Music", "Sound" or "Vibrate"
    Engine::Action<bool> onToggleChange;

    void Start() override;
    // Bound to a UI control: shows the state, tells the listeners, stores the switch.
    void Toggle(bool isOn);

private:
    void Show(bool isOn);
};

}  // namespace Vesmer::GameUI
