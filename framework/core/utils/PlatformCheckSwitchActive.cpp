/*
 * At start, switches its object off and clears the flag if the current platform is listed; an
 * empty list changes nothing.
 */
#include "framework/core/utils/PlatformCheckSwitchActive.h"

#include <algorithm>

namespace Korvalen::Utils {

void PlatformCheckSwitchActive::Start() {
    const Engine::RuntimePlatform p = Engine::Application::platform();
    if (std::find(deactivePlatforms.begin(), deactivePlatforms.end(), p) != deactivePlatforms.end()) {
        active = false;
        gameObject()->SetActive(false);
    }
}

}  // namespace Korvalen::Utils
