#pragma once
// Appends error and exception log lines to a daily text file in the data folder, and can show
// them as toasts, once initialised.
#include <string>
#include <vector>

#include "framework/core/utils/DebugManager.h"

namespace Korvalen::Utils {

class ErrorLogger {
public:
    struct LogSetting {
        std::vector<Engine::LogType> logTypesIncluded{Engine::LogType::Error, Engine::LogType::Exception};
        DebugModeFlag logFlag = DebugModeFlag::Always;          // when to write the file
        DebugModeFlag showToastFlag = DebugModeFlag::DevBuild;  // when to show toasts
    };

    // Keeps the setting and registers the handlers its flags allow (evaluated here). A second
    // call replaces the registrations instead of adding more.
    static void Initialize(const LogSetting& setting);
    static void Initialize();
    // Outdated form: both arguments are ignored.
    static void Initialize(const std::vector<Engine::LogType>& logTypesToInclude, bool onlyLogInDebugBuild = true);

    static const std::vector<Engine::LogType>& LogTypesIncluded();
    static void HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
    static void LogToTextFile(const std::string& msg);
    static void ShowToast(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
    static void OnApplicationQuitting();

    // "{0:u}: {1}\nLog type: {2}.\nStack trace:\n{3}\n", stamped in universal time.
    static std::string CombineLogString(const std::string& logString, const std::string& stackTrace,
                                        Engine::LogType type);
    // "<data folder>/log_yyyyMMdd.txt" for the local date.
    static std::string LogFilePath();
};

}  // namespace Korvalen::Utils
