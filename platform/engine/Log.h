#pragma once
// The engine log: levels, a message stream with subscribers, and stderr echo.
#include <exception>
#include <string>

#include "platform/engine/Action.h"

namespace Engine {

// Same member order as the platform this game was written for, so enums print alike.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* ToString(LogType type);

class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::exception& e);
    static void LogException(std::exception_ptr e);
    static void LogAssertion(const std::string& message);
    static void Write(LogType type, const std::string& message, const std::string& stackTrace = "");

    // Development-build flag (also Application::isDevelopmentBuild()).
    static bool isDebugBuild();

    // stderr echo; on by default, tests may silence it.
    static void SetEcho(bool on);
    static bool echo();
    // Whether information lines (LogType::Log) are echoed too; on by default. Subscribers of
    // the message stream get every line either way.
    static void SetEchoInformation(bool on);
};

}  // namespace Engine
