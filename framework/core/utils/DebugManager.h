#pragma once
// The switchable debug mode (in memory only, off at every launch) and the conditions that
// other kit components test against the build kind and the mode.
#include <string>

#include "platform/engine.h"
#include "platform/format.h"

namespace Korvalen::Utils {

// Bit 0: release build; bit 1: development build; bit 2: debug mode. Values other than 6 join
// the conditions of their bits with "or"; 6 asks for a development build with the mode on.
enum class DebugModeFlag : int {
    NotSet = 0,
    Release = 1,
    DevBuild = 2,
    Always = 3,
    DebugMode = 4,
    DebugMode_DevBuild = 6,
};

class DebugManager : public Engine::Component {
public:
    static bool DebugModeActive();
    // Stores the mode and tells every listener, also when the value does not change.
    static void SetDebugModeActive(bool on);
    static Engine::Action<bool>& OnDebugModeChange();
    static bool IsDebugMode();
    static bool CheckDebugFlag(DebugModeFlag flag);

    static std::string CurrentStageName;
    static int currentSeed;
    static std::string LogCurrentGameDetail();

    // Registers (once) a listener of the engine's log stream that does nothing yet.
    static void AddLogMessageListener();
    static void RemoveMessageListener();
    static void HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type) {}
    static void ShowErrorMessage(const std::string& message) {}
    static void ShowErrorMessage(const std::string& message, const std::string& stackTrace) {}

    static DebugManager* instance();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Korvalen::Utils
