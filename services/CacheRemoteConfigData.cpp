/*
 * Holds the values as a list of pairs searched from the front and converts it to and from JSON.
 */
#include "services/CacheRemoteConfigData.h"

#include "platform/engine/KeyedList.h"

namespace Korvalen::FirebaseManagerNS {

const CacheConfigValue* CacheRemoteConfigData::Find(const std::string& key) const {
    // The returned address lies inside the vector, so adding or clearing entries can invalidate
    // it.
    for (const auto& [k, v] : configData)
        if (k == key) return &v;
    return nullptr;
}

void CacheRemoteConfigData::Set(const std::string& key, CacheConfigValue value) {
    for (auto& [k, v] : configData)
        if (k == key) {
            // Replacing in place keeps the key's original position; a new key goes to the end.
            v = std::move(value);
            return;
        }
    configData.emplace_back(key, std::move(value));
}

Engine::Json CacheRemoteConfigData::ToJson() const {
    Engine::Json values = Engine::Json::object();
    for (const auto& [key, value] : configData) {
        Engine::Json entry = Engine::Json::object();
        entry["Key"] = value.Key;
        entry["Data"] = value.Data;
        values[key] = std::move(entry);
    }
    Engine::Json doc = Engine::Json::object();
    doc["configData"] = std::move(values);
    return doc;
}

std::optional<CacheRemoteConfigData> CacheRemoteConfigData::FromJson(const std::string& text) {
    auto doc = Engine::JsonUtil::Parse(text);
    // Text that is no JSON object gives nullopt, which the loader reports, while an object without
    // a usable "configData" gives an empty record.
    if (!doc || !doc->is_object()) return std::nullopt;
    CacheRemoteConfigData data;
    auto it = doc->find("configData");
    if (it == doc->end() || !it->is_object()) return data;
    std::vector<std::pair<std::string, CacheConfigValue>> values;
    values.reserve(it->size());
    for (const auto& [key, entry] : it->items()) {
        if (!entry.is_object()) continue;
        // The outer member name is the key used for lookups; the inner "Key" only fills the
        // value's own copy.
        values.emplace_back(key, CacheConfigValue(Engine::JsonUtil::GetString(entry, "Key", ""),
                                                  Engine::JsonUtil::GetString(entry, "Data", "")));
    }
    Engine::SetByKey(data.configData, std::move(values));
    return data;
}

}  // namespace Korvalen::FirebaseManagerNS
