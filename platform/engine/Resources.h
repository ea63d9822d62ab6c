#pragma once
// Application resources loaded by path without extension from the assets folder
// ("StagePrefabs/Stage_3" -> assets/StagePrefabs/Stage_3.<ext>). A missing resource answers
// empty and never throws. Kits register a loader per resource type; prefabs may also be
// registered in code as builders.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

struct TextAsset {
    std::string name;
    std::string text;
};

// An object template: a builder that creates an object tree under `parent` and answers its root.
class Prefab {
public:
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
};

// Instantiates a template: creation hooks of the new objects run inside this call, after the
// whole tree exists. The root is named after the template with "(Clone)".
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

class Resources {
public:
    using AnyLoader = std::function<std::shared_ptr<void>(const std::string& path)>;

    static std::filesystem::path root();
    // The assets folder when none is given: the nearest folder above the running program that
    // holds `assets` (a build tree links it to the sources') or `share/linecolor/assets` (an
    // installed one); the working folder's `assets` when there is none.
    static std::filesystem::path DefaultRoot();
    static void SetRoot(const std::filesystem::path& dir);

    // First existing file for `path` with one of the extensions ("" when none exists). Paths
    // that leave the assets folder are refused.
    static std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                        const std::vector<std::string>& extensions);

    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> load) {
        Loaders()[std::type_index(typeid(T))] = [load](const std::string& p) -> std::shared_ptr<void> {
            return load(p);
        };
    }
    // A resource given in code at a path (prefab builders, generated data).
    template <class T>
    static void Register(const std::string& path, std::shared_ptr<T> value) {
        Registered()[{std::type_index(typeid(T)), path}] = value;
    }
    static void RegisterPrefab(const std::string& path, std::function<GameObject*(Transform* parent)> build);

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), path));
    }
    // Every resource of the type directly in `folder`, in file-name order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& p : ListFolder(folder))
            if (auto r = Load<T>(p)) out.push_back(r);
        return out;
    }
    static std::vector<std::string> ListFolder(const std::string& folder);

    static std::shared_ptr<TextAsset> LoadText(const std::string& path) { return Load<TextAsset>(path); }
    static void UnloadUnusedAssets();  // forgets the cache
    static void ClearRegistered();

private:
    static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
    static std::map<std::type_index, AnyLoader>& Loaders();
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Registered();
};

}  // namespace Engine
