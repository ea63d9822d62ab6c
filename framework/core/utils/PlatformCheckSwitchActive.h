#pragma once
// Switches its object off on the listed platforms.
#include <vector>

#include "platform/engine.h"

namespace Korvalen::Utils {

class PlatformCheckSwitchActive : public Engine::Component {
public:
    std::vector<Engine::RuntimePlatform> deactivePlatforms;
    bool active = true;

    void Start() override;
};

}  // namespace Korvalen::Utils
