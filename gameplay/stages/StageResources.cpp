#include "gameplay/stages/StageResources.h"

#include <filesystem>

#include "gameplay/stages/StageBuilder.h"
#include "gameplay/stages/StageData.h"
#include "platform/engine.h"

using namespace Engine;

void RegisterStageResources() {
    Resources::RegisterLoader<StageData>([](const std::string& path) -> std::shared_ptr<StageData> {
        if (!Resources::Resolve(path, {".json"})) return nullptr;
        auto text = Resources::LoadText(path);
        return text ? StageData::FromJsonText(text->text, path) : nullptr;
    });
    for (const std::string& path : Resources::ListFolder("StagePrefabs")) {
        if (!Resources::Resolve(path, {".json"})) continue;  // registered in code, not a file
        auto text = Resources::LoadText(path);
        if (!text) continue;
        const std::string stage = std::filesystem::path(path).filename().string();
        auto format = StageFormat::Parse(text->text, stage);
        if (!format) continue;
        std::shared_ptr<const StageBuilder::Assets> assets = StageBuilder::Prepare(std::move(*format));
        Resources::RegisterPrefab(path, [assets](Transform* parent) { return StageBuilder::Build(*assets, parent); });
    }
}
