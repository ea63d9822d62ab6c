/*
 * Passes logged events to detail::RecordEvent, which writes them to a file and to the shared
 * state. The single-parameter overloads wrap their value in a one-element list, keeping its type.
 * User properties take a shorter way: they go into the state under its mutex, with no file line.
 */
#include "platform/sdk/FirebaseState.h"

namespace Engine::Sdk {

void FirebaseAnalytics::LogEvent(const std::string& name) { detail::RecordEvent(name, {}); }

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
    detail::RecordEvent(name, {Parameter(parameterName, value)});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
    detail::RecordEvent(name, {Parameter(parameterName, value)});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, double value) {
    detail::RecordEvent(name, {Parameter(parameterName, value)});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    detail::RecordEvent(name, parameters);
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    auto& s = detail::State();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& kv : s.userProperties)
        if (kv.first == name) {
            // Replaces the value in place, so a name is listed once.
            kv.second = property;
            return;
        }
    s.userProperties.emplace_back(name, property);
}

}  // namespace Engine::Sdk
