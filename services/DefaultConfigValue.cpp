/*
 * Looks for a ready-made asset first, then builds one from a JSON resource of the same path.
 */
#include "services/DefaultConfigValue.h"

#include "platform/engine/Resources.h"
#include "platform/json.h"

namespace Korvalen::FirebaseManagerNS {

std::shared_ptr<DefaultConfigValue> DefaultConfigValue::Load(const std::string& path) {
    // An asset registered in code wins over the file.
    if (auto registered = Engine::Resources::Load<DefaultConfigValue>(path)) return registered;
    auto json = Engine::Resources::Load<Engine::Json>(path);
    if (!json || !json->is_object()) return nullptr;
    auto asset = std::make_shared<DefaultConfigValue>();
    auto it = json->find("configValues");
    // A valid object without the array still yields an asset, only an empty one; null is kept for
    // a resource that is missing or no object.
    if (it == json->end() || !it->is_array()) return asset;
    for (const auto& entry : *it) {
        // One malformed entry is skipped without losing the others.
        if (!entry.is_object()) continue;
        asset->configValues.emplace_back(Engine::JsonUtil::GetString(entry, "Key", ""),
                                         Engine::JsonUtil::GetString(entry, "Data", ""));
    }
    return asset;
}

}  // namespace Korvalen::FirebaseManagerNS
