/*
 * Holds the shared state of the simulated Firebase, records analytics events and gives access to
 * what was recorded. RecordEvent writes an event to a file and to the in-memory list; the
 * accessors return copies taken under the state's mutex. The settings, including the remote
 * values, are read and changed without that mutex. The first use of the state hooks Reset into the
 * runtime's reset.
 */
#include <fstream>
#include <sstream>

#include "platform/engine/Files.h"
#include "platform/engine/KeyedList.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/FirebaseState.h"
#include "platform/sdk/JsonLines.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

namespace detail {

FirebaseState& State() {
    static FirebaseState state;
    // A static initializer runs once, so the reset hook is registered a single time however often
    // State is called.
    static const bool hooked = [] {
        Runtime::AddResetHook([] { FirebaseSim::Reset(); });
        return true;
    }();
    (void)hooked;
    return state;
}

// Lets the JSON type follow the type the parameter holds, so a number is not written as text.
Json ParameterValue(const Parameter& p) {
    return std::visit([](const auto& v) { return Json(v); }, p.value);
}

void RecordEvent(const std::string& name, std::vector<Parameter> parameters) {
    // Taken once, so the line in the file and the record in memory carry the same time.
    const double time = SimClock::Now();
    Json line = Json::object();
    line["name"] = name;
    Json params = Json::object();
    for (const auto& p : parameters) params[p.name] = ParameterValue(p);
    line["params"] = std::move(params);
    line["time"] = time;
    // Done before the state's mutex is taken, so file access does not hold up other users of the
    // state. The JSON is built first because `parameters` is moved away below.
    JsonLines::Append("analytics.jsonl", line);
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.events.push_back(LoggedEvent{name, std::move(parameters), time});
}

}  // namespace detail

using detail::State;

FirebaseSimSettings& FirebaseSim::settings() { return State().settings; }

void FirebaseSim::Configure(const FirebaseSimSettings& settings) { State().settings = settings; }

bool FirebaseSim::LoadRemoteValuesFile(const std::string& path) {
    std::string text, error;
    if (!Files::ReadCapped(path, Files::kMaxOptionFile, text, error)) {
        Debug::LogError("Remote values file not readable: " + error);
        return false;
    }
    auto doc = JsonUtil::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        // A document that parses but is no object, such as a list, leaves no parse message, so the
        // brackets are left out.
        Debug::LogError("Remote values file is not a JSON object: " + path + (error.empty() ? "" : " (" + error + ")"));
        return false;
    }
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(doc->size());
    // Remote values are kept as text: a string is stored without its quotes, and other values as
    // their JSON dump.
    for (const auto& [key, value] : doc->items())
        values.emplace_back(key, value.is_string() ? value.get<std::string>() : JsonUtil::Dump(value));
    SetByKey(State().settings.remoteValues, std::move(values));
    return true;
}

// Replaces in place, so a known key keeps its position in the list and no key is added twice.
void FirebaseSim::SetRemoteValue(const std::string& key, const std::string& value) {
    auto& values = State().settings.remoteValues;
    for (auto& kv : values)
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    values.emplace_back(key, value);
}

std::vector<LoggedEvent> FirebaseSim::events() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().events;
}
std::vector<std::string> FirebaseSim::crashLog() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().crashLog;
}
std::vector<std::pair<std::string, std::string>> FirebaseSim::customKeys() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().customKeys;
}
std::vector<std::pair<std::string, std::string>> FirebaseSim::userProperties() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().userProperties;
}
int FirebaseSim::dependencyChecks() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().dependencyChecks;
}
int FirebaseSim::fetches() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().fetches;
}
std::optional<double> FirebaseSim::lastFetchCacheExpiration() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().lastFetchExpiration;
}
size_t FirebaseSim::tokenHandlers() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().tokenHandlers.size();
}

SdkThread& FirebaseSim::thread() {
    static SdkThread worker("Firebase");
    return worker;
}

// Empties the worker before the state it works on is put back to its defaults. The generation goes
// up instead of back to zero, so a callback that remembers an older number can tell that it is out
// of date.
void FirebaseSim::Reset() {
    thread().Clear();
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const uint64_t generation = s.generation + 1;
    s.settings = FirebaseSimSettings{};
    s.events.clear();
    s.crashLog.clear();
    s.customKeys.clear();
    s.userProperties.clear();
    s.dependencyChecks = 0;
    s.fetches = 0;
    s.lastFetchExpiration.reset();
    s.defaults.clear();
    s.fetched.reset();
    s.active.clear();
    s.tokenHandlers.clear();
    s.installationId.clear();
    s.messagingToken.clear();
    s.generation = generation;
}

}  // namespace Engine::Sdk
