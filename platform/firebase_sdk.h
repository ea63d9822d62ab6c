#pragma once
// The Firebase SDK as the game sees it: the dependency check, Analytics, Crashlytics, Remote
// Config, Installations and Messaging. Simulated here (platform/sdk/), steered by the device
// profile (FirebaseSim). Results of asynchronous calls arrive on the SDK's own worker thread;
// callers that must go on on the main thread use the dispatcher or a routine that waits.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Action.h"

namespace Engine {
class Object;
}

namespace Engine::Sdk {

class SdkThread;

// ---- tasks ---------------------------------------------------------------------------------

enum class TaskStatus { RanToCompletion = 0, Faulted = 1, Canceled = 2 };

// The end of an asynchronous SDK call, handed to its continuation.
template <class T>
struct TaskOutcome {
    TaskStatus status = TaskStatus::RanToCompletion;
    T result{};
    std::exception_ptr exception;  // set when faulted
    bool IsCompletedSuccessfully() const { return status == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return status == TaskStatus::Faulted; }
    bool IsCanceled() const { return status == TaskStatus::Canceled; }
};
struct NoResult {};

// An error raised by a Firebase service, with the service's error code.
class FirebaseException : public std::runtime_error {
public:
    FirebaseException(int errorCode, const std::string& message)
        : std::runtime_error(message), m_ErrorCode(errorCode) {}
    int ErrorCode() const { return m_ErrorCode; }

private:
    int m_ErrorCode;
};

// A text that does not read as the asked kind (a remote or cached configuration value).
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- app and dependency check --------------------------------------------------------------

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};
const char* ToString(DependencyStatus status);

class FirebaseApp {
public:
    static FirebaseApp* DefaultInstance();
    // Checks (and where it can, fixes) the SDK's dependencies on the device; the continuation
    // runs on the SDK thread after the profile's latency, with a status or an error.
    static void CheckAndFixDependenciesAsync(std::function<void(const TaskOutcome<DependencyStatus>&)> continuation);
    const std::string& name() const { return m_Name; }

private:
    std::string m_Name = "[DEFAULT]";
};

// ---- analytics -----------------------------------------------------------------------------

// One event parameter: a text, an integer or a floating-point value.
struct Parameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

// Events go to analytics.jsonl in the data folder, one JSON object a line:
// {"name":..., "params":{...}, "time":<seconds on the simulated clock>}. Any thread.
class FirebaseAnalytics {
public:
    static constexpr const char* EventScreenView = "screen_view";
    static constexpr const char* ParameterScreenName = "screen_name";
    static constexpr const char* ParameterScreenClass = "screen_class";

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& parameterName, int64_t value);
    static void LogEvent(const std::string& name, const std::string& parameterName, double value);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& property);
};

// ---- crash reports -------------------------------------------------------------------------

class Crashlytics {
public:
    static void Log(const std::string& message);
    static void LogException(const std::exception& e);
    static void SetCustomKey(const std::string& key, const std::string& value);
};

// ---- remote config -------------------------------------------------------------------------

enum class ValueSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };

// A configuration value in its text form. A key the service does not define has the static
// value: 0, 0.0, false and the empty text. Conversions of a text that does not read as the
// kind throw FormatException.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string data, ValueSource source) : m_Data(std::move(data)), m_Source(source) {}
    int64_t LongValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;
    std::string StringValue() const { return m_Data; }
    ValueSource Source() const { return m_Source; }

    // The conversions themselves, culture-invariant (also for cached texts).
    static int64_t ParseLong(const std::string& text);
    static double ParseDouble(const std::string& text);
    static bool ParseBoolean(const std::string& text);  // exactly "true" or "false"

private:
    std::string m_Data;
    ValueSource m_Source = ValueSource::StaticValue;
};

using DefaultValue = std::variant<std::string, int64_t, double, bool>;

class FirebaseRemoteConfig {
public:
    static FirebaseRemoteConfig* DefaultInstance();

    // In-app defaults for keys the service does not define; the continuation (optional) runs
    // on the SDK thread.
    void SetDefaultsAsync(const std::vector<std::pair<std::string, DefaultValue>>& defaults,
                          std::function<void(const TaskOutcome<NoResult>&)> continuation = nullptr);
    // Fetches the remote values (not yet active). `cacheExpirationSeconds` 0: always ask the
    // server. A failure faults with FirebaseException carrying the service's error code.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(const TaskOutcome<NoResult>&)> continuation);
    // Makes the last fetched values active; the result tells whether anything changed.
    void ActivateAsync(std::function<void(const TaskOutcome<bool>&)> continuation);

    ConfigValue GetValue(const std::string& key) const;
    // Every active value, in the service's order (the order of the served values).
    std::vector<std::pair<std::string, ConfigValue>> AllValues() const;
};

// ---- installations -------------------------------------------------------------------------

class FirebaseInstallations {
public:
    static FirebaseInstallations* DefaultInstance();
    void GetTokenAsync(bool forceRefresh, std::function<void(const TaskOutcome<std::string>&)> continuation);
};

// ---- messaging -----------------------------------------------------------------------------

struct TokenReceivedEventArgs {
    std::string Token;
};

// The registration token is delivered on the SDK thread to every handler, after the profile's
// latency counted from the handler's subscription.
class FirebaseMessaging {
public:
    using TokenHandler = std::function<void(Engine::Object* sender, const TokenReceivedEventArgs& args)>;
    static SubscriptionId AddTokenReceived(TokenHandler handler);
    static void RemoveTokenReceived(SubscriptionId id);
};

// ---- the simulated device ------------------------------------------------------------------

enum class FetchFailure { None = 0, FirebaseError = 1, OtherError = 2 };

// The device profile of the simulated Firebase. Reset to these defaults by Runtime::Init, so
// set it after Init. Latencies are seconds of unscaled time.
struct FirebaseSimSettings {
    double dependencyLatency = 0.25;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    bool dependencyCheckFails = false;  // the request ends with an error instead of a status

    double installationsLatency = 0.05;
    TaskStatus installationsResult = TaskStatus::RanToCompletion;

    double fetchLatency = 0.5;
    FetchFailure fetchFailure = FetchFailure::None;
    int fetchErrorCode = 1;
    std::string fetchErrorMessage = "Remote config fetch failed";
    double activateLatency = 0.02;
    TaskStatus activateResult = TaskStatus::RanToCompletion;
    // The values the remote service serves, in its order (texts as the service keeps them).
    std::vector<std::pair<std::string, std::string>> remoteValues;

    double messagingLatency = 0.5;
};

struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;
    double time = 0;
};

class FirebaseSim {
public:
    // Main thread.
    static FirebaseSimSettings& settings();
    static void Configure(const FirebaseSimSettings& settings);
    // Serves the members of a JSON object file as remote values (texts as they stand, other
    // values in their JSON text). False, with a logged error, when the file is unreadable.
    static bool LoadRemoteValuesFile(const std::string& path);
    static void SetRemoteValue(const std::string& key, const std::string& value);

    // What the SDK has received (for tests and the runner). Any thread.
    static std::vector<LoggedEvent> events();
    static std::vector<std::string> crashLog();  // log lines and non-fatal reports
    static std::vector<std::pair<std::string, std::string>> customKeys();
    static std::vector<std::pair<std::string, std::string>> userProperties();
    static int dependencyChecks();
    static int fetches();
    static std::optional<double> lastFetchCacheExpiration();
    static size_t tokenHandlers();

    static SdkThread& thread();
    // Back to a fresh device (Runtime::Init does this).
    static void Reset();
};

}  // namespace Engine::Sdk
