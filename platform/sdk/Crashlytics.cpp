/*
 * Keeps crash log lines and custom keys in the shared Firebase state, under its mutex, for
 * FirebaseSim to read back.
 */
#include "platform/sdk/FirebaseState.h"

namespace Engine::Sdk {

void Crashlytics::Log(const std::string& message) {
    auto& s = detail::State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.crashLog.push_back(message);
}

void Crashlytics::LogException(const std::exception& e) {
    auto& s = detail::State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.crashLog.push_back(std::string("non-fatal: ") + e.what());
}

void Crashlytics::SetCustomKey(const std::string& key, const std::string& value) {
    auto& s = detail::State();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& kv : s.customKeys)
        if (kv.first == key) {
            // Overwrites in place, so a key appears once and keeps the position of its first
            // setting.
            kv.second = value;
            return;
        }
    s.customKeys.emplace_back(key, value);
}

}  // namespace Engine::Sdk
