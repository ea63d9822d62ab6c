/*
 * Simulates remote config with three layers of values in the shared Firebase state: defaults,
 * fetched and active. FetchAsync puts the configured remote values into fetched, and ActivateAsync
 * copies them to active; until then readers see the defaults. Lookups try active first and
 * defaults second. The asynchronous calls copy the settings and post tasks to the Firebase thread,
 * where the continuations run.
 */
#include <algorithm>

#include "platform/format.h"
#include "platform/sdk/FirebaseState.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

namespace {
using Values = std::vector<std::pair<std::string, std::string>>;

// Null when the key is missing. The pointer leads into the list, so callers use it while they hold
// the state mutex.
const std::string* Find(const Values& values, const std::string& key) {
    for (const auto& kv : values)
        if (kv.first == key) return &kv.second;
    return nullptr;
}

// Stores defaults as text, like remote values, so ConfigValue parses both the same way. Booleans
// use the exact spelling that ParseBoolean accepts.
std::string DefaultText(const DefaultValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int64_t>(&v)) return Fmt::ToString(*i);
    if (auto* d = std::get_if<double>(&v)) return Fmt::ToString(*d);
    return std::get<bool>(v) ? "true" : "false";
}
}  // namespace

FirebaseRemoteConfig* FirebaseRemoteConfig::DefaultInstance() {
    static FirebaseRemoteConfig config;
    return &config;
}

void FirebaseRemoteConfig::SetDefaultsAsync(const std::vector<std::pair<std::string, DefaultValue>>& defaults,
                                            std::function<void(const TaskOutcome<NoResult>&)> continuation) {
    auto& s = detail::State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Replaces the whole earlier set, and does so before returning, so GetValue sees the new
        // defaults even before the continuation runs.
        s.defaults.clear();
        for (const auto& [key, value] : defaults) s.defaults.emplace_back(key, DefaultText(value));
    }
    if (continuation)
        FirebaseSim::thread().Post(0.0,
                                   [continuation = std::move(continuation)] { continuation(TaskOutcome<NoResult>{}); });
}

void FirebaseRemoteConfig::FetchAsync(double cacheExpirationSeconds,
                                      std::function<void(const TaskOutcome<NoResult>&)> continuation) {
    auto& s = detail::State();
    const FirebaseSimSettings cfg = s.settings;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.fetches;
        // The expiration is recorded for tests but does not skip a fetch: each call posts its
        // task, whatever the age of the last values.
        s.lastFetchExpiration = cacheExpirationSeconds;
        generation = s.generation;
    }
    FirebaseSim::thread().Post(cfg.fetchLatency, [cfg, generation, continuation = std::move(continuation)] {
        TaskOutcome<NoResult> outcome;
        if (cfg.fetchFailure == FetchFailure::FirebaseError) {
            outcome.status = TaskStatus::Faulted;
            outcome.exception = std::make_exception_ptr(FirebaseException(cfg.fetchErrorCode, cfg.fetchErrorMessage));
        } else if (cfg.fetchFailure == FetchFailure::OtherError) {
            outcome.status = TaskStatus::Faulted;
            outcome.exception = std::make_exception_ptr(std::runtime_error(cfg.fetchErrorMessage));
        } else {
            auto& st = detail::State();
            std::lock_guard<std::mutex> lock(st.mutex);
            // After a reset the old values must not enter the fresh state, so the task ends here
            // and its continuation is not called.
            if (st.generation != generation) return;
            // Takes the values from the copy made at the call; a remote value set later needs
            // another fetch. The lock ends with this block, so the continuation can call back into
            // the config.
            st.fetched = cfg.remoteValues;
        }
        if (continuation) continuation(outcome);
    });
}

void FirebaseRemoteConfig::ActivateAsync(std::function<void(const TaskOutcome<bool>&)> continuation) {
    auto& s = detail::State();
    const FirebaseSimSettings cfg = s.settings;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        generation = s.generation;
    }
    FirebaseSim::thread().Post(cfg.activateLatency, [cfg, generation, continuation = std::move(continuation)] {
        TaskOutcome<bool> outcome;
        outcome.status = cfg.activateResult;
        if (cfg.activateResult == TaskStatus::Faulted) {
            outcome.exception = std::make_exception_ptr(std::runtime_error("Remote config activation failed"));
        } else if (cfg.activateResult == TaskStatus::RanToCompletion) {
            auto& st = detail::State();
            std::lock_guard<std::mutex> lock(st.mutex);
            if (st.generation != generation) return;
            if (st.fetched) {
                // True only when activation changes something. If active holds a = 1 and fetched
                // holds a = 2, the first activation gives true and a second one gives false. The
                // comparison must come before the assignment.
                outcome.result = st.active != *st.fetched;
                st.active = *st.fetched;
            }
        }
        if (continuation) continuation(outcome);
    });
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    auto& s = detail::State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (const std::string* v = Find(s.active, key)) return ConfigValue(*v, ValueSource::RemoteValue);
    if (const std::string* v = Find(s.defaults, key)) return ConfigValue(*v, ValueSource::DefaultValue);
    // For a key in neither layer.
    return ConfigValue();
}

std::vector<std::pair<std::string, ConfigValue>> FirebaseRemoteConfig::AllValues() const {
    auto& s = detail::State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::pair<std::string, ConfigValue>> out;
    for (const auto& [key, value] : s.active) out.emplace_back(key, ConfigValue(value, ValueSource::RemoteValue));
    // Adds only defaults that no active value hides. With active a = 5 and defaults a = 1 and b =
    // 2, the result is a = 5 as remote and b = 2 as default.
    for (const auto& [key, value] : s.defaults)
        if (!Find(s.active, key)) out.emplace_back(key, ConfigValue(value, ValueSource::DefaultValue));
    return out;
}

}  // namespace Engine::Sdk
