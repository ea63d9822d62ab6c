/*
 * Turns scene requests into loaded or unloaded scenes. LoadSceneAsync and UnloadSceneAsync only
 * check and queue a request with its operation; SceneQueue::Process, called once per frame by the
 * runtime, carries the queue out in order. The scene records live in World, and a Scene is just a
 * handle looked up there on each query, so a stale handle answers as invalid rather than dangling.
 * Builders are kept by name and have to be registered before a load is requested.
 */
#include "platform/engine/Scene.h"

#include <deque>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneQueue.h"
#include "platform/engine/World.h"

namespace Engine {

Action<Scene, LoadSceneMode> SceneManager::sceneLoaded;
Action<Scene> SceneManager::sceneUnloaded;
Action<Scene, Scene> SceneManager::activeSceneChanged;

namespace {
// A function-local static is built on first use, so scenes can be registered from other files'
// static initialisers whatever order those run in.
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}
// The operation is shared with the caller, so it can be completed even if the caller dropped its
// pointer. Unloading goes by target alone; name and mode matter only to loads.
struct Request {
    bool unload = false;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene target;
    std::shared_ptr<AsyncOperation> op;
};
std::deque<Request> g_Requests;
}  // namespace

const char* ToString(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "Single" : "Additive"; }

bool Scene::IsValid() const { return handle != 0 && World::FindScene(handle) != nullptr; }
bool Scene::isLoaded() const {
    auto* r = World::FindScene(handle);
    return r && r->loaded;
}
std::string Scene::name() const {
    auto* r = World::FindScene(handle);
    return r ? r->name : "";
}
// Walks every object in the world, so its cost grows with the total count, not with the size of
// this scene.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : GameObject::AllObjects())
        if (g->scene().handle == handle && !g->transform()->parent()) out.push_back(g);
    return out;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }
bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) > 0; }

// An unregistered name is logged and answers null, so callers have to check the result before
// using it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name +
                        "' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
                        "has not been loaded.");
        return nullptr;
    }
    g_Requests.push_back({false, name, mode, {}, op});
    return op;
}

// Answers null for the persistent scene and for a handle without a record.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto* rec = World::FindScene(scene.handle);
    if (!rec || rec->persistent) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    g_Requests.push_back({true, rec->name, LoadSceneMode::Additive, scene, op});
    return op;
}

Scene SceneManager::GetActiveScene() { return Scene{World::activeScene()}; }

// Selecting the scene that is already active succeeds without raising the event.
bool SceneManager::SetActiveScene(Scene scene) {
    auto* rec = World::FindScene(scene.handle);
    if (!rec || !rec->loaded || rec->persistent) return false;
    Scene old{World::activeScene()};
    World::activeScene() = scene.handle;
    if (old != scene) activeSceneChanged.Invoke(old, scene);
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : World::Scenes())
        if (!s.persistent && s.loaded && s.name == name) return Scene{s.handle};
    return {};
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : World::Scenes())
        if (!s.persistent && s.loaded) ++n;
    return n;
}

// The counter moves only past loaded, non-persistent scenes, because the earlier tests
// short-circuit. With the persistent scene, A and B in the list, index 1 skips the first, counts A
// as 0 and answers B. An index out of range, negative included, gives an empty scene.
Scene SceneManager::GetSceneAt(int index) {
    int n = 0;
    for (auto& s : World::Scenes())
        if (!s.persistent && s.loaded && n++ == index) return Scene{s.handle};
    return {};
}

Scene SceneManager::PersistentScene() { return Scene{World::persistentScene()}; }

void SceneQueue::Process() {
    // Requests made while processing (in hooks of the new scene) complete on a later frame.
    std::deque<Request> batch;
    batch.swap(g_Requests);
    for (auto& r : batch) {
        if (r.unload) {
            auto* rec = World::FindScene(r.target.handle);
            if (rec && rec->loaded) {
                World::UnloadSceneObjects(r.target.handle);
                // Looked up afresh because removing the objects may have changed the scene list.
                // The record stays until the event below has fired, so listeners can still read
                // the scene's name while isLoaded is already false.
                if ((rec = World::FindScene(r.target.handle))) rec->loaded = false;
                if (World::activeScene() == r.target.handle) {
                    World::activeScene() = 0;
                    // Without a break the last remaining loaded scene in the list wins: with A, B
                    // and C loaded and B active, unloading B makes C active. If none is left the
                    // active handle stays 0.
                    for (auto& s : World::Scenes())
                        if (s.loaded && !s.persistent) World::activeScene() = s.handle;
                }
                SceneManager::sceneUnloaded.Invoke(r.target);
                auto& all = World::Scenes();
                for (auto it = all.begin(); it != all.end(); ++it)
                    if (it->handle == r.target.handle) {
                        all.erase(it);
                        break;
                    }
            }
            // Also reached when the scene is already gone, so a second unload request for the same
            // scene still completes.
            r.op->m_Done = true;
            r.op->m_Scene = r.target;
            r.op->completed.Invoke(r.op.get());
            continue;
        }
        if (r.mode == LoadSceneMode::Single) {
            // Handles are gathered first because the steps below change the list being walked. The
            // records are erased in a separate pass after every unload has been announced.
            std::vector<int> handles;
            for (auto& s : World::Scenes())
                if (!s.persistent && s.loaded) handles.push_back(s.handle);
            for (int h : handles) {
                World::UnloadSceneObjects(h);
                if (auto* rec = World::FindScene(h)) rec->loaded = false;
                SceneManager::sceneUnloaded.Invoke(Scene{h});
            }
            auto& all = World::Scenes();
            for (int h : handles)
                for (auto it = all.begin(); it != all.end(); ++it)
                    if (it->handle == h) {
                        all.erase(it);
                        break;
                    }
            World::activeScene() = 0;
        }
        const int handle = World::CreateScene(r.name, false);
        Scene scene{handle};
        // Set before the builder runs, so code in it that asks for the active scene gets the new
        // one. An additive load takes over only when no scene is active.
        if (r.mode == LoadSceneMode::Single || World::activeScene() == 0) World::activeScene() = handle;
        World::BeginBuild(handle);
        try {
            // A standard exception thrown here is logged and the load carries on: the build is
            // closed, sceneLoaded fires and the operation completes. A finished operation
            // therefore doesn't prove that the builder ran to its end.
            Builders()[r.name]();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
        World::EndBuild();
        try {
            SceneManager::sceneLoaded.Invoke(scene, r.mode);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
        // Both fields are set before the event, so listeners see a finished operation and its
        // scene. The batch keeps the operation alive while they hold the raw pointer.
        r.op->m_Done = true;
        r.op->m_Scene = scene;
        r.op->completed.Invoke(r.op.get());
    }
}

// Dropped requests are not completed: their operations stay undone and their listeners are not
// called.
void SceneQueue::Clear() { g_Requests.clear(); }
size_t SceneQueue::Pending() { return g_Requests.size(); }

}  // namespace Engine
