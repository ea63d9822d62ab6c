#pragma once
// Engine-internal: the registry of live objects, scenes, hook dispatch and deferred destruction.
// Not for game code.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Engine {

struct SceneRecord {
    int handle = 0;
    std::string name;
    bool loaded = false;
    bool persistent = false;
};

class World {
public:
    // Handles.
    static void Register(Object* o);
    static void Unregister(Object* o);
    static Object* Lookup(uint32_t slot, uint32_t gen);

    // Objects.
    static void AddObject(std::unique_ptr<GameObject> go);
    static const std::vector<std::unique_ptr<GameObject>>& Objects();
    static int TargetSceneForNewObject();
    static void MoveToScene(GameObject* root, int sceneHandle);
    // An object or a component was added to or removed from the live lists, or something that
    // decides whether a pass calls a component changed (enabled, started, destroyed, an object's
    // destroy request).
    static void StructureChanged();

    // Creation hooks: inside a build (scene load or instantiate) they wait until the build ends.
    static void BeginBuild(int sceneHandle);
    static void EndBuild();
    static bool building();
    static void ComponentAdded(Component* c);
    static void RunCreationHooks(const Ref<Component>& c);
    static void ActivationChanged(GameObject* go, bool nowActive);
    static void EnabledChanged(Component* c);

    // Hook passes.
    static void RunStartPass();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();
    // Runs one hook; what it throws is logged and the caller goes on.
    template <class Fn>
    static void Invoke(Component* c, const char* hook, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            HookThrew(c, hook, &e);
        } catch (...) {
            HookThrew(c, hook, nullptr);
        }
    }
    static void HookThrew(Component* c, const char* hook, const std::exception* e);

    // Destruction.
    static void RequestDestroy(Object* o, double atGameTime);
    static void DestroyNow(Object* o);
    static void ProcessDestroyQueue();

    // Scenes.
    static SceneRecord* FindScene(int handle);
    static int CreateScene(const std::string& name, bool persistent);
    static std::vector<SceneRecord>& Scenes();
    static void UnloadSceneObjects(int handle);
    static int& activeScene();
    static int& persistentScene();

    static void Clear();  // ends the world: every object destroyed, every scene gone
};

}  // namespace Engine
