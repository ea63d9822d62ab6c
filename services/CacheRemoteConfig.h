#pragma once
// The local cache of remote values in the preferences entry "REMOTE_CONFIG_CACHE", loaded at
// its first use. On a first launch (no stored values) it is seeded in memory from the
// "DefaultConfigValue" asset; a successful fetch replaces it with every fetched value.
#include <string>

#include "platform/engine/Object.h"
#include "services/CacheRemoteConfigData.h"

namespace Korvalen::FirebaseManagerNS {

class CacheRemoteConfig {
public:
    static constexpr const char* PREF_KEY = "REMOTE_CONFIG_CACHE";

    // The cache in memory (loaded at the first call).
    static CacheRemoteConfigData& data();
    static const CacheConfigValue* GetConfig(const std::string& key);
    static void Load();
    static void Save();
    static void OnFetchRemoteConfig(Engine::Object* sender, bool success);
    static void Initialize() {}
};

}  // namespace Korvalen::FirebaseManagerNS
