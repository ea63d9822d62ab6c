/*
 * Starts Firebase from one kept component and forwards analytics and crash reports to it once it
 * is ready. Awake() launches a dependency check whose callback sets firebaseReady on the SDK
 * thread; the coroutine then returns to the main thread to log failures and call the waiting
 * listeners. The sending methods go through CheckInit(), so a call made before that point is
 * dropped, not queued. State that several threads touch is atomic or a flag of its own, and the
 * reset hook clears it for the next engine run.
 */
#include "services/FirebaseManager.h"

#include <memory>
#include <stdexcept>

#include "platform/dispatcher.h"
#include "platform/sdk/SdkThread.h"
#include "services/EventNameCheck.h"

using namespace Engine;
using Engine::Sdk::LogOnMainThread;

Ref<FirebaseManager> FirebaseManager::_instance;
std::atomic<Sdk::FirebaseApp*> FirebaseManager::app{nullptr};
// Unset, true or false: unset means the check has not finished, false means it finished and
// failed.
TriStateFlag FirebaseManager::firebaseReady;
std::atomic<bool> FirebaseManager::hasReportedReadyError{false};
Action<Object*, bool> FirebaseManager::handleOnReady;
std::atomic<bool> FirebaseManager::isDebugBuild{false};

namespace {
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] {
        FirebaseManager::_instance = nullptr;
        FirebaseManager::app = nullptr;
        FirebaseManager::firebaseReady.Reset();
        FirebaseManager::hasReportedReadyError = false;
        FirebaseManager::handleOnReady.Clear();
        FirebaseManager::isDebugBuild = false;
    });
    return true;
}();

void LogNotReady() { LogOnMainThread(LogType::Log, "Firebase not ready"); }
}  // namespace

// May return null when the resource is missing, so callers have to check. The new component
// records itself in _instance during Awake().
FirebaseManager* FirebaseManager::instance() {
    if (FirebaseManager* kept = _instance.get()) return kept;
    auto prefab = Resources::Load<Prefab>("FirebaseManager");
    if (!prefab) {
        Debug::LogWarning("FirebaseManager not found in Resources. Please import Firebase Manager's extra files.");
        return nullptr;
    }
    Engine::Instantiate(*prefab);
    return _instance.get();
}

bool FirebaseManager::FirebaseReady() { return firebaseReady.Value(); }

bool FirebaseManager::CheckInit() {
    // The exchange lets just one caller log this error, even when several threads ask at once. A
    // check that ended in failure is not reported here, because the flag then has a value.
    if (!firebaseReady.HasValue() && !hasReportedReadyError.exchange(true))
        LogOnMainThread(LogType::Error, "Firebase ready hasn't been set. Check if a firebase instance existed.");
    return FirebaseReady();
}

void FirebaseManager::CheckWaitForReady(ReadyListener listener) {
    if (!listener) return;
    // Once the result is known the listener runs at once, inside this call. Earlier ones wait in
    // handleOnReady until the coroutine invokes them; both paths pass a null sender.
    if (firebaseReady.HasValue()) {
        listener(nullptr, FirebaseReady());
        return;
    }
    handleOnReady.Add(std::move(listener));
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    // The check only reports problems; its result is not used, and the event is sent either way.
    CheckEventNameValid(name, paramName, value);
    LogConsole(name, paramName, value);
    if (CheckInit())
        Sdk::FirebaseAnalytics::LogEvent(name, paramName, value);
    else
        LogNotReady();
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, int32_t value) {
    // Numbers have no text length to limit, so an empty value is passed to skip that test.
    CheckEventNameValid(name, paramName, "");
    LogConsole(name, paramName, static_cast<int64_t>(value));
    if (CheckInit()) Sdk::FirebaseAnalytics::LogEvent(name, paramName, static_cast<int64_t>(value));
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, double value) {
    CheckEventNameValid(name, paramName, "");
    LogConsole(name, paramName, value);
    if (CheckInit()) Sdk::FirebaseAnalytics::LogEvent(name, paramName, value);
}

void FirebaseManager::LogEvent(const std::string& name) {
    CheckEventNameValid(name, "", "");
    LogConsole(name, "", FormatArg{});
    if (CheckInit())
        Sdk::FirebaseAnalytics::LogEvent(name);
    else
        LogNotReady();
}

void FirebaseManager::LogEvent(const std::string& name, const std::vector<Sdk::Parameter>& parameters) {
    // Only the event name is checked here; the names and values inside the parameters are not.
    CheckEventNameValid(name, "", "");
    if (CheckInit())
        Sdk::FirebaseAnalytics::LogEvent(name, parameters);
    else
        LogNotReady();
}

void FirebaseManager::LogScreenView(const std::string& screenName, const std::string& screenClass) {
    if (!CheckInit()) {
        LogNotReady();
        return;
    }
    Sdk::FirebaseAnalytics::LogEvent(Sdk::FirebaseAnalytics::EventScreenView,
                                     {Sdk::Parameter(Sdk::FirebaseAnalytics::ParameterScreenName, screenName),
                                      Sdk::Parameter(Sdk::FirebaseAnalytics::ParameterScreenClass, screenClass)});
    LogConsole(Sdk::FirebaseAnalytics::EventScreenView, Sdk::FirebaseAnalytics::ParameterScreenName, screenName);
}

void FirebaseManager::LogCrashlytics(const std::string& message) {
    if (CheckInit()) Sdk::Crashlytics::Log(message);
}

void FirebaseManager::LogException(const std::exception& exception, bool logToConsole) {
    // The crash report needs Firebase to be ready, but the console line below does not, so the
    // error can still be seen during startup.
    if (CheckInit()) Sdk::Crashlytics::LogException(exception);
    if (logToConsole) LogOnMainThread(LogType::Error, exception.what());
}

void FirebaseManager::SetCustomKey(const std::string& key, const std::string& value) {
    if (CheckInit()) Sdk::Crashlytics::SetCustomKey(key, value);
}

void FirebaseManager::SetUserProperties(const std::string& name, const std::string& property) {
    if (CheckInit()) Sdk::FirebaseAnalytics::SetUserProperty(name, property);
}

void FirebaseManager::LogGameEvent(const std::string& paramName, const std::string& value) {
    LogEvent("game_event_release", paramName, value);
}

void FirebaseManager::CheckGooglePlayService() {
    // Repeats the dependency check on a manager that already exists; it does not create one.
    if (FirebaseManager* kept = _instance.get()) kept->StartCoroutine(kept->CheckDependencyRoutine());
}

void FirebaseManager::LogConsole(const std::string& name, const std::string& paramName, const FormatArg& value) {
    // Tested before the thread hop, so release builds queue nothing.
    if (!isDebugBuild) return;
    if (!Runtime::IsMainThread()) {
        // The echo reads the kept instance, which lives on the main thread.
        Dispatcher::Enqueue([name, paramName, value] { LogConsole(name, paramName, value); });
        return;
    }
    FirebaseManager* kept = instance();
    if (!kept || !kept->logConsolePlayerDebug) return;
    Debug::Log(FormatArgs("<color=yellow>firebase log:</color> {0}, {1}, {2}", {name, paramName, value}));
}

bool FirebaseManager::CheckEventNameValid(const std::string& eventName, const std::string& paramName,
                                          const std::string& value) {
    // False until the first Awake(), so names used before then count as valid without being looked
    // at.
    if (!isDebugBuild) return true;
    bool valid = true;
    // Problems go through LogException(), which writes to the console and, when Firebase is ready,
    // to the crash reports as well.
    auto report = [](const std::string& message) { LogException(std::invalid_argument(message), true); };
    // The limits are inclusive: a 40-character name passes and a 41-character one is reported. One
    // call can report several problems, as the tests do not stop at the first.
    if (EventNameCheck::Length(eventName) > 40 || (!paramName.empty() && EventNameCheck::Length(paramName) > 40)) {
        report("Event '" + eventName + "', '" + paramName + "' name exceeds 40 characters");
        valid = false;
    }
    if (!value.empty() && EventNameCheck::Length(value) > 100) {
        report("Event '" + eventName + "', '" + paramName + "', param value '" + value + "' exceeds 100 characters");
        valid = false;
    }
    if (!EventNameCheck::IsValidName(eventName) || (!paramName.empty() && !EventNameCheck::IsValidName(paramName))) {
        report("Event '" + eventName + "' with param '" + paramName + "' contains invalid characters");
        return false;
    }
    return valid;
}

void FirebaseManager::RegisterPrefab() {
    Resources::RegisterPrefab("FirebaseManager", [](Transform* parent) {
        GameObject* go = GameObject::Create("FirebaseManager", parent);
        go->AddComponent<FirebaseManager>();
        return go;
    });
}

void FirebaseManager::Awake() {
    // Set before the coroutine starts, as the logging methods read it from whichever thread calls
    // them.
    isDebugBuild = Debug::isDebugBuild();
    if (_instance && _instance.get() != this) {
        // A duplicate leaves before starting a second dependency check.
        Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
    StartCoroutine(CheckDependencyRoutine());
}

Routine FirebaseManager::CheckDependencyRoutine() {
    // Written on the SDK thread before `done`, read here after it.
    struct Check {
        std::atomic<bool> done{false};
        Sdk::TaskOutcome<Sdk::DependencyStatus> outcome;
    };
    // Shared with the callback, so the record stays valid even if the coroutine is destroyed
    // before the SDK answers.
    auto check = std::make_shared<Check>();
    Sdk::FirebaseApp::CheckAndFixDependenciesAsync([check](const Sdk::TaskOutcome<Sdk::DependencyStatus>& t) {
        if (t.IsCompletedSuccessfully() && t.result == Sdk::DependencyStatus::Available) {
            // The app is stored before the flag is set, so code that sees the ready flag also
            // finds the app.
            app = Sdk::FirebaseApp::DefaultInstance();
            firebaseReady.Set(true);
        } else {
            // A request that ends with an error publishes a failure too, so no listener waits forever.
            firebaseReady.Set(false);
        }
        // The outcome must be complete before done is set: the release store here pairs with the
        // acquire load in the wait, which makes the whole outcome visible to the main thread.
        check->outcome = t;
        check->done.store(true, std::memory_order_release);
    });
    // The raw pointer is enough because the coroutine itself holds the shared record while it
    // waits.
    co_await WaitUntil([p = check.get()] { return p->done.load(std::memory_order_acquire); });

    const auto& t = check->outcome;
    if (t.IsCompletedSuccessfully()) {
        // The request can succeed and still report that the dependencies are unusable, so this
        // case is logged apart from a failed request.
        if (t.result != Sdk::DependencyStatus::Available)
            Debug::LogError(
                Format("Could not resolve all Firebase dependencies: {0}", std::string(Sdk::ToString(t.result))));
    } else {
        std::string reason = t.IsCanceled() ? "the request was cancelled" : "unknown error";
        try {
            // Rethrowing is the way to read the message out of an exception_ptr. An exception that
            // is not a std::exception keeps the reason chosen above.
            if (t.exception) std::rethrow_exception(t.exception);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
        }
        Debug::LogError("Could not resolve all Firebase dependencies: " + reason);
    }
    // Runs after success and failure alike, so listeners must look at the flag they are given. As
    // firebaseReady was set earlier, a listener added from now on is called directly by
    // CheckWaitForReady().
    if (!handleOnReady.empty()) handleOnReady.Invoke(nullptr, FirebaseReady());
}
