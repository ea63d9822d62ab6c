/*
 * Reads the level table and answers which content a level plays; a bad member costs only itself,
 * while an unreadable table leaves each level with its own number.
 */
#include "gameplay/stages/StageConfig.h"

#include <limits>

#include "platform/engine.h"
#include "platform/json.h"

using namespace Engine;

std::optional<StageConfig> StageConfig::Parse(const std::string& text) {
    std::string error;
    auto json = JsonUtil::Parse(text, &error);
    if (!json || !json->is_object()) {
        Debug::LogError("StageConfig: not a JSON object" + (error.empty() ? "" : ": " + error));
        return std::nullopt;
    }
    StageConfig config;
    for (const auto& [key, value] : json->items()) {
        // The type test comes first so that texts and fractions are not converted. Comparing in 64
        // bits catches 3000000000, which a cast to int would change.
        const bool integral = value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!integral) {
            Debug::LogError("StageConfig: level \"" + key + "\" has no integer stage number");
            continue;
        }
        config.stages[key] = static_cast<int>(value.get<int64_t>());
    }
    return config;
}

StageConfig StageConfig::Load() {
    auto text = Resources::LoadText("StageConfig");
    if (!text) {
        Debug::LogError("StageConfig: the resource is missing");
        return {};
    }
    return Parse(text->text).value_or(StageConfig{});
}

// The lookup is by plain decimal text, so a member "07" does not serve level 7.
int StageConfig::DisplayIdFor(int stageId) const {
    auto it = stages.find(std::to_string(stageId));
    return it == stages.end() ? stageId : it->second;
}
