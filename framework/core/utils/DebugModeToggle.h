#pragma once
// Switches the debug mode from a button or a toggle on its object, or from bound calls.
#include "framework/core/utils/DebugManager.h"

namespace Korvalen::Utils {

class DebugModeToggle : public Engine::Component {
public:
    enum class InteractType : int { Manual = 0, Button = 1, Toggle = 2 };
    InteractType uiType = InteractType::Button;

    void Start() override;
    void ToggleDebugMode() { DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive()); }
    void ToggleDebugMode(bool active) { DebugManager::SetDebugModeActive(active); }
};

}  // namespace Korvalen::Utils
