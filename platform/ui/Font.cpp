/*
 * Makes fonts loadable as resources; a loaded Font holds only a name and a file path, and the font
 * file is not read here.
 */
#include "platform/ui/Font.h"

#include <filesystem>

#include "platform/engine/Resources.h"

namespace Engine {

namespace {
// The constant exists for its initialiser, which registers the loader during static
// initialisation.
const bool g_FontLoader = [] {
    Resources::RegisterLoader<Font>([](const std::string& path) -> std::shared_ptr<Font> {
        auto file = Resources::Resolve(path, {".ttf", ".otf"});
        if (!file) return nullptr;
        auto f = std::make_shared<Font>();
        f->name = std::filesystem::path(path).filename().string();
        f->file = file->string();
        return f;
    });
    return true;
}();
}  // namespace

std::shared_ptr<Font> Font::Default() { return Resources::Load<Font>("Fonts/DejaVuSans"); }

}  // namespace Engine
