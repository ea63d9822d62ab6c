#pragma once
// Scenes by name, built by registered C++ builders, loaded and unloaded asynchronously.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Action.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };
const char* ToString(LoadSceneMode mode);

// A handle to a loaded scene; invalid (0) when empty. Copies compare by handle.
struct Scene {
    int handle = 0;
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    bool operator==(const Scene&) const = default;
};

// Progress of an asynchronous load or unload.
class AsyncOperation {
public:
    bool isDone() const { return m_Done; }
    float progress() const { return m_Done ? 1.0f : 0.0f; }
    Action<AsyncOperation*> completed;
    Scene scene() const { return m_Scene; }

private:
    friend class SceneManager;
    friend class SceneQueue;
    bool m_Done = false;
    Scene m_Scene;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // Registers a scene: the builder creates its objects (and sets their fields) when it loads.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Completes on a later frame; loads complete in the order they were requested. A single
    // load first unloads every scene but the persistent one.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        LoadSceneAsync(name, mode);
    }
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();  // loaded scenes, the persistent one excluded
    static Scene GetSceneAt(int index);
    static Scene PersistentScene();

    // Fires after the new scene's creation hooks and before their Start.
    static Action<Scene, LoadSceneMode> sceneLoaded;
    static Action<Scene> sceneUnloaded;
    static Action<Scene, Scene> activeSceneChanged;
};

}  // namespace Engine
