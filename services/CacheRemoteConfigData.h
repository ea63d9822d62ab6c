#pragma once
// The cache record: every cached key with its value, in insertion order. Stored as
// {"configData":{"<key>":{"Key":"<key>","Data":"<value>"}, ...}}.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"
#include "services/CacheConfigValue.h"

namespace Korvalen::FirebaseManagerNS {

class CacheRemoteConfigData {
public:
    std::vector<std::pair<std::string, CacheConfigValue>> configData;

    void Init() {}
    const CacheConfigValue* Find(const std::string& key) const;
    // Adds or replaces the value under `key`.
    void Set(const std::string& key, CacheConfigValue value);

    Engine::Json ToJson() const;
    // Empty when the text is not a JSON object; members that are not objects are skipped.
    static std::optional<CacheRemoteConfigData> FromJson(const std::string& text);
};

}  // namespace Korvalen::FirebaseManagerNS
