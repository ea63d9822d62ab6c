/*
 * Connects resource paths to the loaders that turn stage JSON into objects. Registration fills a
 * path-to-file map that the prefab loader consults later, so listing the folder opens no stage
 * through this loader. Loading parses and prepares the text, and leaves creating the objects to a
 * callback kept in the prefab.
 */
#include "gameplay/stages/StageResources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "gameplay/stages/StageBuilder.h"
#include "gameplay/stages/StageData.h"
#include "platform/engine.h"
#include "platform/engine/Files.h"

using namespace Engine;

namespace {
// "StagePrefabs/Stage_{N}" -> its file, as listed by the last registration.
std::map<std::string, std::filesystem::path>& StageFiles() {
    static std::map<std::string, std::filesystem::path> files;
    return files;
}

// A stage template read, validated and prepared when it is first asked for; null (and logged)
// when the file fails validation.
std::shared_ptr<Prefab> LoadStagePrefab(const std::string& path) {
    auto it = StageFiles().find(path);
    // A path absent from the last listing gives null without a log line, unlike a failed read.
    if (it == StageFiles().end()) return nullptr;
    std::string text, error;
    if (!Files::ReadCapped(it->second, StageFormat::MaxFileBytes, text, error)) {
        Debug::LogError("StageFormat: " + error);
        return nullptr;
    }
    // "StagePrefabs/Stage_3" gives "Stage_3", used in error lines and as the prefab's name.
    const std::string stage = std::filesystem::path(path).filename().string();
    auto format = StageFormat::Parse(text, stage);
    if (!format) return nullptr;
    std::shared_ptr<const StageBuilder::Assets> assets = StageBuilder::Prepare(std::move(*format));
    auto prefab = std::make_shared<Prefab>();
    prefab->name = stage;
    // The callback co-owns the prepared assets, so they outlive this function and each build
    // reuses them without parsing again.
    prefab->build = [assets](Transform* parent) { return StageBuilder::Build(*assets, parent); };
    return prefab;
}
}  // namespace

void RegisterStageResources() {
    Resources::RegisterLoader<StageData>([](const std::string& path) -> std::shared_ptr<StageData> {
        if (!Resources::Resolve(path, {".json"})) return nullptr;
        auto text = Resources::LoadText(path);
        return text ? StageData::FromJsonText(text->text, path) : nullptr;
    });
    // Without this, a stage gone from the folder since an earlier call would keep its entry.
    StageFiles().clear();
    for (const std::string& path : Resources::ListFolder("StagePrefabs"))
        if (auto file = Resources::Resolve(path, {".json"}))
            StageFiles()[path] = *file;  // others are registered in code
    Resources::RegisterLoader<Prefab>(LoadStagePrefab);
}
