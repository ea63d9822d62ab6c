/*
 * Sends log lines to stderr and then to the subscribers of Application::logMessageReceived. The
 * level helpers, Assert and both LogException overloads end in Write, which holds one lock through
 * both steps, so two threads that log at once take turns and neither splits the other's line. The
 * echo flags affect stderr alone.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/engine/Application.h"

namespace Engine {

namespace {
// Recursive because a subscriber called from Write may itself log on the same thread; a plain
// mutex would deadlock there.
std::recursive_mutex g_LogMutex;
bool g_Echo = true;
bool g_EchoInformation = true;
}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached by a value outside the enum, such as a cast integer, which then prints as a plain
    // line.
    return "Log";
}

void Debug::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    std::lock_guard<std::recursive_mutex> lock(g_LogMutex);
    // With g_EchoInformation off, a Warning still prints and a Log does not; with g_Echo off
    // nothing prints here.
    if (g_Echo && (g_EchoInformation || type != LogType::Log))
        std::fprintf(stderr, "[%s] %s\n", ToString(type), message.c_str());
    try {
        Application::logMessageReceived.Invoke(message, stackTrace, type);
    } catch (const std::exception& e) {
        // Not through the log again: the failing handler would see its own failure.
        std::fprintf(stderr, "[Exception] a handler of the log failed: %s\n", e.what());
    }
}

void Debug::SetEchoInformation(bool on) {
    std::lock_guard<std::recursive_mutex> lock(g_LogMutex);
    g_EchoInformation = on;
}

void Debug::Log(const std::string& m) { Write(LogType::Log, m); }
void Debug::LogWarning(const std::string& m) { Write(LogType::Warning, m); }
void Debug::LogError(const std::string& m) { Write(LogType::Error, m); }
void Debug::LogAssertion(const std::string& m) { Write(LogType::Assert, m); }
// Returns the condition, so a caller can branch on it. On failure the line is logged first, then a
// build without NDEBUG aborts, while one with it returns false and runs on.
bool Debug::Assert(bool condition, std::string_view message, const char* file, int line) {
    if (condition) return true;
    Write(LogType::Assert,
          "Assertion failed: " + std::string(message) + " (" + file + ":" + std::to_string(line) + ")");
#ifndef NDEBUG
    std::abort();
#endif
    return false;
}
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, std::string("Exception: ") + e.what()); }
// Rethrowing is how the type behind the pointer is recovered. A null pointer logs nothing.
void Debug::LogException(std::exception_ptr e) {
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex);
    } catch (...) {
        Write(LogType::Exception, "Exception: unknown");
    }
}

bool Debug::isDebugBuild() { return Application::isDevelopmentBuild(); }
void Debug::SetEcho(bool on) { g_Echo = on; }
bool Debug::echo() { return g_Echo; }

}  // namespace Engine
