/*
 * Keeps one in-memory record that data() loads on demand, from the preferences or else from the
 * default asset. GetConfig() reads it, and a successful fetch rewrites it and saves it. The
 * pointer GetConfig() returns points into that record, so it must not be kept across a fetch or a
 * reload.
 */
#include "services/CacheRemoteConfig.h"

#include <optional>

#include "platform/engine.h"
#include "platform/firebase_sdk.h"
#include "services/DefaultConfigValue.h"

namespace Korvalen::FirebaseManagerNS {

namespace {
// Forgotten at every engine start, so the next use reads the store of that run.
std::optional<CacheRemoteConfigData> g_Data;

const bool g_ResetHook = [] {
    Engine::Runtime::AddResetHook([] { g_Data.reset(); });
    return true;
}();
}  // namespace

CacheRemoteConfigData& CacheRemoteConfig::data() {
    if (!g_Data) Load();
    return *g_Data;
}

const CacheConfigValue* CacheRemoteConfig::GetConfig(const std::string& key) { return data().Find(key); }

void CacheRemoteConfig::Load() {
    // The record must exist before anything else, because data() dereferences it even when neither
    // source yields a value.
    g_Data.emplace();
    if (Engine::PlayerPrefs::HasKey(PREF_KEY)) {
        const std::string text = Engine::PlayerPrefs::GetString(PREF_KEY, "");
        if (auto stored = CacheRemoteConfigData::FromJson(text))
            g_Data = std::move(*stored);
        else if (!text.empty())
            Engine::Debug::LogWarning(std::string("Stored ") + PREF_KEY + " is unreadable; starting from the default values");
    }
    // Covers a missing entry, unreadable text and a stored record without values; all three fall
    // back to the defaults.
    if (!g_Data->configData.empty()) return;
    auto defaults = DefaultConfigValue::Load("DefaultConfigValue");
    if (!defaults) return;
    for (const auto& value : defaults->configValues) g_Data->Set(value.Key, value);
}

void CacheRemoteConfig::Save() { Engine::PlayerPrefs::SetString(PREF_KEY, Engine::JsonUtil::Dump(data().ToJson())); }

void CacheRemoteConfig::OnFetchRemoteConfig(Engine::Object*, bool success) {
    // A failed fetch leaves the previous values in use.
    if (!success) return;
    CacheRemoteConfigData& cache = data();
    cache.configData.clear();
    // The fetched values only: the in-app defaults (the shipped asset) are no remote answer.
    for (const auto& [key, value] : Engine::Sdk::FirebaseRemoteConfig::DefaultInstance()->AllValues())
        if (value.Source() == Engine::Sdk::ValueSource::RemoteValue)
            cache.Set(key, CacheConfigValue(key, value.StringValue()));
    Save();
}

}  // namespace Korvalen::FirebaseManagerNS
