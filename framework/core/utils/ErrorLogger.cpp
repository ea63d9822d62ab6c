/*
 * Turns engine log events into file records and toasts. Initialize subscribes the handlers, whose
 * ids, setting and guard flags share one State reached through S(). Each event must pass the type
 * filter before it is written or shown. Both routes can cause log lines of their own, so the
 * writing and toasting flags keep a handler from setting itself off again.
 */
#include "framework/core/utils/ErrorLogger.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "framework/core/utils/ToastMessage.h"
#include "platform/format.h"

namespace Korvalen::Utils {

namespace {
struct State {
    ErrorLogger::LogSetting setting;
    Engine::SubscriptionId fileHandler = 0, toastHandler = 0, quitHandler = 0;
    bool writing = false;          // our own lines while a record is written are not fed back
    bool reportedFailure = false;  // a file error is reported once, to standard error
    bool toasting = false;         // a toast's own error (no toast resource) shows no toast
};

State& S() {
    static State state;
    // Runs once, on the first call. The hook unsubscribes before it clears the state, because the
    // ids needed for removal are lost with it.
    static const bool resetHooked = [] {
        Engine::Runtime::AddResetHook([] {
            ErrorLogger::OnApplicationQuitting();
            state = State();
        });
        return true;
    }();
    (void)resetHooked;
    return state;
}

bool Included(Engine::LogType type) {
    const auto& types = S().setting.logTypesIncluded;
    return std::find(types.begin(), types.end(), type) != types.end();
}

// An id of 0 means "not registered", so a second call finds nothing to remove.
void Unregister() {
    State& s = S();
    if (s.fileHandler) Engine::Application::logMessageReceived.Remove(s.fileHandler);
    if (s.toastHandler) Engine::Application::logMessageReceived.Remove(s.toastHandler);
    if (s.quitHandler) Engine::Application::quitting.Remove(s.quitHandler);
    s.fileHandler = s.toastHandler = s.quitHandler = 0;
}
}  // namespace

void ErrorLogger::Initialize(const LogSetting& setting) {
    State& s = S();
    // Must come before the new ids are stored: overwriting the old ones would leave their handlers
    // subscribed with no way to remove them.
    Unregister();
    s.setting = setting;
    if (DebugManager::CheckDebugFlag(setting.logFlag))
        s.fileHandler = Engine::Application::logMessageReceived.Add(&HandleLog);
    if (DebugManager::CheckDebugFlag(setting.showToastFlag))
        s.toastHandler = Engine::Application::logMessageReceived.Add(&ShowToast);
    s.quitHandler = Engine::Application::quitting.Add(&OnApplicationQuitting);
}

void ErrorLogger::Initialize() { Initialize(LogSetting()); }

void ErrorLogger::Initialize(const std::vector<Engine::LogType>&, bool) { Initialize(); }

const std::vector<Engine::LogType>& ErrorLogger::LogTypesIncluded() { return S().setting.logTypesIncluded; }

std::string ErrorLogger::CombineLogString(const std::string& logString, const std::string& stackTrace,
                                          Engine::LogType type) {
    // "u" is the universal sortable form: the time written must be universal time.
    return Engine::Format("{0:u}: {1}\nLog type: {2}.\nStack trace:\n{3}\n", Engine::DateTime::UtcNow(), logString,
                          std::string(Engine::ToString(type)), stackTrace);
}

std::string ErrorLogger::LogFilePath() {
    // The file name uses the local day while records carry universal time. At UTC+7, a record made
    // at 01:00 is stamped 18:00 of the day before, yet goes in the new day's file.
    return Engine::Format("{0}/log_{1:yyyyMMdd}.txt", Engine::Application::persistentDataPath(),
                          Engine::DateTime::Now());
}

void ErrorLogger::HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type) {
    if (S().writing || !Included(type)) return;
    LogToTextFile(CombineLogString(logString, stackTrace, type));
}

void ErrorLogger::LogToTextFile(const std::string& msg) {
    State& s = S();
    s.writing = true;
    const std::string path = LogFilePath();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << msg << '\n';
    // A stream that failed to open stays failed, so this one test covers open, write and flush
    // errors.
    if (out.flush()) {
        Engine::Debug::Log("Message logged to " + path);
    } else if (!s.reportedFailure) {
        // Not through the log stream: that would call this handler again.
        s.reportedFailure = true;
        std::fprintf(stderr, "ErrorLogger: cannot write %s\n", path.c_str());
    }
    s.writing = false;
}

void ErrorLogger::ShowToast(const std::string& logString, const std::string&, Engine::LogType type) {
    State& s = S();
    if (s.writing || s.toasting || !Included(type)) return;
    // Without this, the error ShowMessage logs for a missing prefab would come back here and ask
    // for another toast, without end.
    s.toasting = true;
    ToastMessage::ShowMessage(logString, 5.0f);
    s.toasting = false;
}

void ErrorLogger::OnApplicationQuitting() { Unregister(); }

}  // namespace Korvalen::Utils
