#pragma once
// The engine log: levels, a message stream with subscribers, and stderr echo.
#include <exception>
#include <string>
#include <string_view>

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
    // A programmer error: when `condition` is false the message is logged as an assertion with
    // the caller's file and line in every build, and the process aborts in debug builds (NDEBUG
    // unset). Answers `condition`, so release code can step around the fault.
    // (The builtins stand in for std::source_location, which not every compiler here offers.)
    static bool Assert(bool condition, std::string_view message, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE());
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
