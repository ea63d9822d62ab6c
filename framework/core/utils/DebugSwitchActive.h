#pragma once
// Shows its object only in the debug mode, or only in development builds.
#include "framework/core/utils/DebugManager.h"

namespace Korvalen::Utils {

class DebugSwitchActive : public Engine::Component {
public:
    enum class Modes : int { ShowOnlyInDebugMode = 0, ShowInDebugBuild = 2 };
    Modes mode = Modes::ShowOnlyInDebugMode;
    bool listenToDebugModeChange = false;

    void Awake() override;
    void OnDestroy() override;
    bool CheckCanShow();
    // The authoring check of `mode`.
    void OnValidate();

private:
    Engine::SubscriptionId m_Listener = 0;
};

}  // namespace Korvalen::Utils
