#pragma once
// Engine-internal: the engine's own state, in one object. Not for game code.
//
// What outlives a world sits in the context itself: the kits' frame and reset hooks, the handle
// slots and the scene numbers (so that a handle or a scene of an ended world never finds one of
// the next), and the run's clocks, options and backend, which Runtime::Init sets. One world's
// objects and scenes are a WorldState: ending the world is destroying it, and its destructor
// destroys every object first, so nothing of a world is left for the next to meet.
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"

namespace Engine {

class Component;
class GameObject;
struct SceneRecord;

namespace detail {

struct Clock {
    double time = 0, delta = 0, unscaled = 0, unscaledDelta = 0, realtime = 0;
    double fixedTime = 0;
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;
    float maxDelta = 1.0f / 3.0f;
    int frame = 0;
    bool inFixed = false;
};

struct FrameHook {
    uint64_t id;
    FramePhase phase;
    std::function<void()> fn;
};
struct ResetHook {
    uint64_t id;
    std::function<void()> fn;
};

// The components a pass calls, in pass order (objects in creation order, then their
// components): those with the hook, callable, of live objects active in the hierarchy. Rebuilt
// when the structure or the hierarchy epoch has changed since. Where each one sits in the live
// lists is kept apart, read only when a pass has to go on from the live lists.
struct HookPlace {
    GameObject* go;
    uint32_t i, j, m;  // index of the object, of the component, and the object's component count
};
struct HookList {
    uint64_t structure = 0, epoch = 0;
    std::vector<Component*> calls;
    std::vector<HookPlace> places;
};

struct PendingDestroy {
    uint32_t slot, gen;
    double at;
};

struct WorldState {
    WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;
    // Destroys every object (their OnDisable and OnDestroy run; no hook can keep anything
    // alive) while the lists are still there for the hooks to use.
    ~WorldState();

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<SceneRecord> scenes;
    int activeScene = 0;
    int persistentScene = 0;

    int buildDepth = 0;
    std::vector<int> buildScenes;
    std::vector<Ref<Component>> pendingCreation;  // components waiting for creation hooks
    std::vector<Ref<Component>> pendingStart;
    std::vector<PendingDestroy> destroyQueue;
};

struct ObjectSlot {
    Object* ptr = nullptr;
    uint32_t gen = 1;
};

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    WorldState& world() { return *m_World; }
    // Ends the world (its WorldState's destructor) and starts an empty one.
    void ResetWorld();

    // Handles.
    std::vector<ObjectSlot> slots;  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
    int nextSceneHandle = 1;
    // Bumped by every change that can change which components a pass calls, other than the
    // active hierarchy (which has its own epoch): the object list, an object's component list,
    // a component's enabled, started or destroyed state, an object's destroy request.
    uint64_t structure = 1;
    // The passes' lists (FixedUpdate, Update, LateUpdate), rebuilt when the structure has changed;
    // kept here so that a pass whose hook ends the world still reads a live list.
    HookList hookLists[3];

    // The kits' hooks; they survive Init.
    std::vector<FrameHook> frameHooks;
    std::vector<ResetHook> resetHooks;
    uint64_t nextHook = 0;

    // The run, as Runtime::Init set it.
    Clock clock;
    std::unique_ptr<Backend> backend;
    RuntimeOptions options;
    bool initialized = false;
    std::mt19937 rng{1};
    std::thread::id mainThread;

private:
    // Owned. ResetWorld replaces it only after the old one's destructor has run, so the hooks
    // that run as a world ends still find it here.
    WorldState* m_World;
};

// The process's one context, in storage of its own at a fixed address (so reaching it costs what
// a plain global does). It is made before the other sources' static objects, which may use it,
// and never destroyed: at exit no hook runs on what is left.
alignas(EngineContext) extern unsigned char g_ContextStorage[];
inline EngineContext& Context() { return *std::launder(reinterpret_cast<EngineContext*>(g_ContextStorage)); }

}  // namespace detail
}  // namespace Engine
