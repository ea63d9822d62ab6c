#pragma once
// The utility kit's example screen: switches the debug mode with a toast, and throws on demand.
#include <string>

#include "platform/engine.h"

namespace Korvalen::Utils::Example {

inline constexpr const char* DEBUGSWITCHEXAMPLE_SCENE_NAME = "DebugSwitchExample";

class DebugSwitchExampleController : public Engine::Component {
public:
    void Start() override;
    void ToggleDebugMode();
    void TestThrowException();
};

// Registers the "DebugSwitchExample" scene (and the toast resource it uses).
void RegisterDebugSwitchExampleScene();

}  // namespace Korvalen::Utils::Example
