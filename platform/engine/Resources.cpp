/*
 * Finds assets by type and extensionless path, and builds prefabs. LoadAny asks the registered
 * assets first, then the cache, then the remembered failures, and only then runs the type's
 * loader, which reads a file under the root folder. Results are kept as shared_ptr<void> under a
 * type and path pair, so the type in the key is what tells a caller how to cast back. Changing the
 * root or unloading empties the cache and the failures but leaves registered assets in place.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/json.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
// A function-local static is built on first use, so code running during static initialisation can
// already load assets. The reference is writable: SetRoot assigns through it.
fs::path& Root() {
    static fs::path root = Resources::DefaultRoot();
    return root;
}
// The type is part of the key because one path can be loaded twice: "a" as TextAsset and "a" as
// Json are separate entries.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> c;
    return c;
}
// Loads that answered empty: asked again, they answer empty at once, so a damaged asset is read
// and logged once, not at every use.
std::set<std::pair<std::type_index, std::string>>& Failed() {
    static std::set<std::pair<std::type_index, std::string>> f;
    return f;
}
// Compares whole path parts, so "a/../b" is refused while "a..b/c" passes. An empty or absolute
// path is refused too; joining an absolute one to the root would replace the root.
bool SafeRelative(const std::string& path) {
    if (path.empty()) return false;
    fs::path p(path);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
// The file's text; nothing (logged) when it cannot be read or is larger than a resource may be.
std::optional<std::string> ReadAll(const fs::path& f) {
    std::string text, error;
    if (!Files::ReadCapped(f, Files::kMaxResourceFile, text, error)) {
        Debug::LogError("Resources: " + error);
        return std::nullopt;
    }
    return text;
}
}  // namespace

fs::path Resources::root() { return Root(); }

fs::path Resources::DefaultRoot() {
    // Searches upwards from the executable's folder, once per run: for /opt/game/bin/app it tries
    // /opt/game/bin, then /opt/game, /opt and /. The relative "assets" is the fallback when no
    // folder matches or the link cannot be read.
    static const fs::path found = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec)
            for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
                for (const fs::path& candidate : {dir / "assets", dir / "share" / "linecolor" / "assets"})
                    if (fs::is_directory(candidate, ec)) return candidate;
                // The parent of the root path is the root itself, so without this break the loop
                // would never end.
                if (dir == dir.root_path()) break;
            }
        return fs::path("assets");
    }();
    return found;
}
void Resources::SetRoot(const fs::path& dir) {
    Root() = dir;
    // Both hold answers that belong to the old folder; a kept failure would hide a file that
    // exists in the new one.
    Cache().clear();
    Failed().clear();
}

// The order of extensions decides: with both a.txt and a.json present, a TextAsset "a" comes from
// a.txt because .txt is listed first. The extension is appended, so a path that already has one
// does not match its own file.
std::optional<fs::path> Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& ext : extensions) {
        fs::path f = Root() / (path + ext);
        if (fs::is_regular_file(f, ec)) return f;
    }
    return std::nullopt;
}

// The table starts with the text and JSON loaders. A loader takes the path without extension and
// returns null when it has nothing to give, which LoadAny records as a failure.
std::map<std::type_index, Resources::AnyLoader>& Resources::Loaders() {
    static std::map<std::type_index, AnyLoader> loaders = [] {
        std::map<std::type_index, AnyLoader> m;
        m[std::type_index(typeid(TextAsset))] = [](const std::string& p) -> std::shared_ptr<void> {
            auto f = Resources::Resolve(p, {".txt", ".json", ".csv", ".xml", ".bytes", ".md"});
            if (!f) return nullptr;
            auto t = std::make_shared<TextAsset>();
            t->name = fs::path(p).filename().string();
            auto text = ReadAll(*f);
            if (!text) return nullptr;
            t->text = std::move(*text);
            return t;
        };
        m[std::type_index(typeid(Json))] = [](const std::string& p) -> std::shared_ptr<void> {
            auto f = Resources::Resolve(p, {".json"});
            if (!f) return nullptr;
            std::string err;
            auto text = ReadAll(*f);
            if (!text) return nullptr;
            auto j = JsonUtil::Parse(*text, &err);
            if (!j) {
                Debug::LogError("Resources: " + p + ".json is not valid JSON: " + err);
                return nullptr;
            }
            return std::make_shared<Json>(std::move(*j));
        };
        return m;
    }();
    return loaders;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Resources::Registered() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> r;
    return r;
}

// The last part of the path becomes the name: "ui/Button" gives "Button", and its instances
// "Button(Clone)".
void Resources::RegisterPrefab(const std::string& path, std::function<GameObject*(Transform* parent)> build) {
    auto p = std::make_shared<Prefab>();
    p->name = fs::path(path).filename().string();
    p->build = std::move(build);
    Register<Prefab>(path, p);
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    auto reg = Registered().find(key);
    // Checked before the failures, so an asset registered after a failed load of the same key is
    // found.
    if (reg != Registered().end()) return reg->second;
    auto cached = Cache().find(key);
    if (cached != Cache().end()) return cached->second;
    if (Failed().count(key)) return nullptr;
    auto loader = Loaders().find(type);
    // Not recorded as a failure: a loader added for this type later will be tried.
    if (loader == Loaders().end()) return nullptr;
    std::shared_ptr<void> value;
    try {
        value = loader->second(path);
    } catch (const std::exception& e) {
        Debug::LogError("Resources: loading " + path + " failed: " + e.what());
    }
    // A loader that threw leaves value empty, so it is remembered as failed just like one that
    // returned null.
    if (value)
        Cache()[key] = value;
    else
        Failed().insert(key);
    return value;
}

// Lists direct children without extension, sorted and without repeats: a.txt and a.json in "x"
// give one "x/a". Registered paths of whatever type are merged in, but "x/sub/b" is left out
// because of its further slash.
std::vector<std::string> Resources::ListFolder(const std::string& folder) {
    std::set<std::string> names;
    if (SafeRelative(folder)) {
        std::error_code ec;
        for (fs::directory_iterator it(Root() / folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file()) names.insert(folder + "/" + it->path().stem().string());
    }
    const std::string prefix = folder + "/";
    for (const auto& [key, value] : Registered())
        if (key.second.rfind(prefix, 0) == 0 && key.second.find('/', prefix.size()) == std::string::npos)
            names.insert(key.second);
    return {names.begin(), names.end()};
}

// Drops the whole cache, whether or not an asset is in use. Holders of a shared_ptr keep their
// copy alive, and the next load reads the file again into a new object. Failed loads get another
// try.
void Resources::UnloadUnusedAssets() {
    Cache().clear();
    Failed().clear();
}
void Resources::ClearRegistered() { Registered().clear(); }

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.build) return nullptr;
    // The new objects belong to the parent's scene, or handle 0 is passed without a parent.
    // BeginBuild must be matched by EndBuild, which is why a std::exception from the build
    // function is logged here and does not leave early; the caller then gets null.
    World::BeginBuild(parent ? parent->gameObject()->scene().handle : 0);
    GameObject* root = nullptr;
    try {
        root = prefab.build(parent);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    if (root) root->SetName(prefab.name + "(Clone)");
    World::EndBuild();
    return root;
}

}  // namespace Engine
