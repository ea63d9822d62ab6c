/*
 * Keeps the live objects, components and scenes of the world and drives their life cycle, from
 * handle registration through the creation hooks and the per-frame passes to destruction. All
 * state sits in the engine context; objects are owned by one ordered list and referred to
 * elsewhere by slot and generation. New components run Awake and OnEnable at once or when the
 * outermost build ends, then wait for the start pass before the update passes call them. Two
 * counters, structure and hierarchy epoch, tell the update passes when their prepared call lists
 * are stale. Destroyed objects leave null entries in the owning list until it is compacted, so
 * indexes held by a running pass stay valid.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {
detail::EngineContext& C() { return detail::Context(); }
detail::WorldState& W() { return detail::Context().world(); }

bool ActiveAndEnabled(Component* c) { return c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy(); }
}  // namespace

// Returned by reference, so callers can also assign it. Zero stands for no active scene, which
// TargetSceneForNewObject replaces with a new one.
int& World::activeScene() { return W().activeScene; }
int& World::persistentScene() { return W().persistentScene; }

// Gives the object a slot, reusing the most recently freed one first, and copies the slot's
// current generation into the object. The two numbers together form the handle that Lookup checks.
void World::Register(Object* o) {
    uint32_t slot;
    if (!C().freeSlots.empty()) {
        slot = C().freeSlots.back();
        C().freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(C().slots.size());
        C().slots.push_back({});
    }
    C().slots[slot].ptr = o;
    o->m_Slot = slot;
    o->m_Generation = C().slots[slot].gen;
}

void World::Unregister(Object* o) {
    // A second call for the same object ends here or at the pointer check below, so a slot can't
    // enter the free list twice.
    if (o->m_Slot == 0 || o->m_Slot >= C().slots.size()) return;
    detail::ObjectSlot& s = C().slots[o->m_Slot];
    if (s.ptr != o) return;
    s.ptr = nullptr;
    // Raising the generation is what invalidates old handles. An object registered in slot 5 at
    // generation 3 leaves the slot at 4, so Lookup(5, 3) gives null even after another object has
    // moved into slot 5.
    ++s.gen;
    C().freeSlots.push_back(o->m_Slot);
}

// Null means the handle is stale, out of range or has slot 0, which counts as no object.
Object* World::Lookup(uint32_t slot, uint32_t gen) {
    if (slot == 0 || slot >= C().slots.size()) return nullptr;
    const detail::ObjectSlot& s = C().slots[slot];
    return s.gen == gen ? s.ptr : nullptr;
}

void World::AddObject(std::unique_ptr<GameObject> go) {
    W().objects.push_back(std::move(go));
    StructureChanged();
}
const std::vector<std::unique_ptr<GameObject>>& World::Objects() { return W().objects; }

// The innermost build that names a scene wins; a build begun with handle 0 inherits from the one
// around it. With buildScenes at {3, 0} the result is 3. Outside such builds the active scene is
// used, and created if there is none.
int World::TargetSceneForNewObject() {
    for (auto it = W().buildScenes.rbegin(); it != W().buildScenes.rend(); ++it)
        if (*it != 0) return *it;
    if (W().activeScene == 0) W().activeScene = CreateScene("Untitled", false);
    return W().activeScene;
}

void World::MoveToScene(GameObject* root, int sceneHandle) {
    // Recursive, because each object stores its own scene handle and the whole subtree has to
    // follow the root.
    std::function<void(GameObject*)> set = [&](GameObject* g) {
        g->m_Scene = sceneHandle;
        for (Transform* t : g->transform()->children()) set(t->gameObject());
    };
    set(root);
}

// Needs a matching EndBuild, since the depth and the scene stack grow and shrink together. While
// the depth is above zero, added components are queued instead of getting their hooks.
void World::BeginBuild(int sceneHandle) {
    ++W().buildDepth;
    W().buildScenes.push_back(sceneHandle);
}

void World::EndBuild() {
    W().buildScenes.pop_back();
    // Only the outermost build runs the hooks. By then the depth is 0, so a component that an
    // Awake adds gets its own hooks immediately.
    if (--W().buildDepth > 0) return;
    // Creation hooks of everything built, in creation order.
    auto pending = std::move(W().pendingCreation);
    // The queue is emptied before the hooks run because a hook may start another build, which
    // fills and drains it again while this loop goes through its local copy.
    W().pendingCreation.clear();
    for (auto& r : pending) RunCreationHooks(r);
}

// Safe to repeat for a component: m_Awoken and m_EnabledCalled make each hook run once per
// awakening or enabling, so one queued twice during a build is not called twice. Awake needs only
// an active object, while OnEnable also needs the component to be enabled.
void World::RunCreationHooks(const Ref<Component>& r) {
    Component* c = r.get();
    if (!c || c->m_Destroyed || !c->gameObject()->activeInHierarchy()) return;
    if (!c->m_Awoken) {
        // Set before the call, so an Awake that toggles its own object's activity doesn't enter
        // Awake again. Queuing for Start first keeps Start in the order in which the Awakes began.
        c->m_Awoken = true;
        W().pendingStart.push_back(c);
        Invoke(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have destroyed or deactivated it.
    c = r.get();
    if (c && !c->m_Destroyed && c->enabled() && !c->m_EnabledCalled && c->gameObject()->activeInHierarchy()) {
        c->m_EnabledCalled = true;
        Invoke(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

bool World::building() { return W().buildDepth > 0; }

void World::ComponentAdded(Component* c) {
    if (dynamic_cast<Transform*>(c)) return;  // transforms have no hooks
    if (W().buildDepth > 0) {
        W().pendingCreation.push_back(c);
        return;
    }
    RunCreationHooks(c);  // an inactive object's Awake waits for its activation
}

void World::ActivationChanged(GameObject* go, bool nowActive) {
    if (W().buildDepth > 0 && nowActive) {
        // Inside a build the end of the build runs the hooks.
        std::function<void(GameObject*)> queue = [&](GameObject* g) {
            if (!g->activeSelf()) return;
            for (auto& c : g->m_Components)
                if (!dynamic_cast<Transform*>(c.get()) && !c->m_Awoken) W().pendingCreation.push_back(c.get());
            for (Transform* t : g->transform()->children()) queue(t->gameObject());
        };
        queue(go);
        return;
    }
    // Handles are gathered before any hook runs, since a hook may destroy components or change the
    // hierarchy being visited. Those destroyed in the meantime resolve to null and are skipped.
    std::vector<Ref<Component>> comps;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        if (!g->activeSelf()) return;
        for (auto& c : g->m_Components)
            if (!dynamic_cast<Transform*>(c.get()) && !c->m_Destroyed) comps.push_back(c.get());
        for (Transform* t : g->transform()->children()) collect(t->gameObject());
    };
    // On deactivation the hierarchy below is visited as it was (active children only).
    collect(go);
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        if (nowActive) {
            // Also serves components that were awake before: Awake is skipped and only OnEnable
            // runs.
            RunCreationHooks(r);
        } else {
            // Routines stop even for a component whose OnEnable never ran, and before OnDisable,
            // so none of the old ones remain when that hook runs.
            Routines::StopAllOwnedBy(c);
            if (c->m_EnabledCalled) {
                c->m_EnabledCalled = false;
                Invoke(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
}

void World::EnabledChanged(Component* c) {
    // Comes before the early return because the enabled flag decides whether a pass calls the
    // component, whatever happens with the hooks.
    StructureChanged();
    // A component that isn't awake yet gets OnEnable from RunCreationHooks, which reads the
    // enabled flag at that time.
    if (W().buildDepth > 0 || !c->m_Awoken) return;
    if (c->enabled() && c->gameObject()->activeInHierarchy() && !c->m_EnabledCalled) {
        c->m_EnabledCalled = true;
        Invoke(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!c->enabled() && c->m_EnabledCalled) {
        c->m_EnabledCalled = false;
        Invoke(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// A null exception pointer means that something not derived from std::exception was thrown; then
// the hook's name is all there is to log.
void World::HookThrew(Component*, const char* hook, const std::exception* e) {
    if (e)
        Debug::LogException(*e);
    else
        Debug::Write(LogType::Exception, std::string("Unknown exception in ") + hook);
}

// Starts each waiting component once and keeps those that are disabled or inactive for a later
// pass. If A and B wait, B is inactive and A's Start brings in C, the queue ends as B, C.
void World::RunStartPass() {
    if (W().pendingStart.empty()) return;
    auto pending = std::move(W().pendingStart);
    W().pendingStart.clear();
    std::vector<Ref<Component>> keep;
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->m_Destroyed || c->m_Started) continue;
        if (!ActiveAndEnabled(c)) {
            keep.push_back(c);
            continue;
        }
        // Set before Start runs, so a Start that throws is not tried again. The structure change
        // is needed because Callable accepts only started components, so lists prepared earlier
        // lack this one.
        c->m_Started = true;
        StructureChanged();
        Invoke(c, "Start", [c] { c->Start(); });
    }
    // Components that became pending during the pass stay queued after the kept ones.
    keep.insert(keep.end(), W().pendingStart.begin(), W().pendingStart.end());
    W().pendingStart = std::move(keep);
}

namespace {
using detail::HookList;
using detail::HookPlace;

bool Callable(const Component* c, Component::Hook hook) {
    return c->hasHook(hook) && c->enabled() && c->started() && !c->destroyed();
}

// Returns the prepared calls for one hook, rebuilding them only when the structure counter or the
// hierarchy epoch has moved. Frames in which nothing changes thus skip the scan over objects and
// components.
HookList& ListFor(Component::Hook hook) {
    HookList& l = C().hookLists[hook == Component::kFixedUpdate ? 0 : hook == Component::kUpdate ? 1 : 2];
    if (l.structure == C().structure && l.epoch == GameObject::HierarchyEpoch()) return l;
    l.calls.clear();
    l.places.clear();
    for (size_t i = 0; i < W().objects.size(); ++i) {
        GameObject* go = W().objects[i].get();
        if (!go || go->IsDestroyRequested() || !go->activeInHierarchy()) continue;
        const auto& comps = go->components();
        for (size_t j = 0; j < comps.size(); ++j)
            if (Callable(comps[j].get(), hook)) {
                l.calls.push_back(comps[j].get());
                // The place records where the call stood in the live lists and how many components
                // the object had, so that ForEachLive can continue from there once the prepared
                // list is no longer valid.
                l.places.push_back(
                    {go, static_cast<uint32_t>(i), static_cast<uint32_t>(j), static_cast<uint32_t>(comps.size())});
            }
    }
    l.structure = C().structure;
    l.epoch = GameObject::HierarchyEpoch();
    return l;
}

// The pass over the live lists, from object `i0` on (inside `go0`, from component `j0` of its
// first `m0`, when given); `n` is the object count when the pass began.
template <class Fn>
void WalkFrom(Component::Hook hook, Fn& fn, size_t n, size_t i0, GameObject* go0, size_t j0, size_t m0) {
    for (size_t i = i0; i < n && i < W().objects.size(); ++i) {
        GameObject* go;
        size_t j = 0, m;
        if (go0) {
            go = go0;
            j = j0;
            m = m0;
            go0 = nullptr;
        } else {
            go = W().objects[i].get();
            if (!go || go->IsDestroyRequested() || !go->activeInHierarchy()) continue;
            m = go->components().size();
        }
        const auto& comps = go->components();
        // The limit m is the component count from before the object's turn, so components added by
        // a hook wait for the next pass. The current size is checked as well because hooks may
        // also remove some.
        for (; j < m && j < comps.size(); ++j) {
            Component* c = comps[j].get();
            if (!Callable(c, hook)) continue;
            fn(c);
            if (!go->activeInHierarchy()) break;
        }
    }
}

// Calls `fn` on every enabled, started component with the hook, of live objects active in the
// hierarchy. Objects added during the pass wait for the next one; a hook that turns its object
// inactive ends the object's turn. While a hook changes nothing the pass runs over the prepared
// list; from the first change on it reads the live lists.
template <class Fn>
void ForEachLive(Component::Hook hook, Fn&& fn) {
    const HookList& list = ListFor(hook);
    const detail::EngineContext& ctx = C();  // outlives every world; read once per call below
    // Values from the start of the pass; a difference after a call means that this hook changed
    // something the prepared list depends on.
    const uint64_t structure = ctx.structure, epoch = GameObject::HierarchyEpoch();
    const size_t n = W().objects.size();
    for (size_t k = 0; k < list.calls.size(); ++k) {
        fn(list.calls[k]);
        if (ctx.structure != structure || GameObject::HierarchyEpoch() != epoch) {
            const HookPlace& p = list.places[k];
            // The hook may have destroyed its own object outright: its entry is null then.
            const bool objectLive = p.i < W().objects.size() && W().objects[p.i].get() == p.go;
            // If component 0 of object 4, which has three, changes something, the walk resumes at
            // object 4 with component 1 and limit 3, then goes on to object 5. If object 4 is now
            // inactive or gone, it resumes at object 5.
            if (objectLive && p.go->activeInHierarchy())
                WalkFrom(hook, fn, n, p.i, p.go, p.j + 1, p.m);
            else
                WalkFrom(hook, fn, n, p.i + 1, nullptr, 0, 0);
            return;
        }
    }
}
}  // namespace

void World::StructureChanged() { ++C().structure; }

namespace {
void CompactObjects() {
    // std::remove keeps the order of the remaining objects, so passes still visit them in creation
    // order. With no null entry found, the function returns without touching the counter, and the
    // prepared lists stay usable.
    const auto end = std::remove(W().objects.begin(), W().objects.end(), nullptr);
    if (end == W().objects.end()) return;
    W().objects.erase(end, W().objects.end());
    World::StructureChanged();
}
}  // namespace

void World::RunFixedUpdate() {
    // Invoke catches what a hook throws, so one failing component doesn't end the pass for the
    // others.
    ForEachLive(Component::kFixedUpdate, [](Component* c) { Invoke(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
}
void World::RunUpdate() {
    ForEachLive(Component::kUpdate, [](Component* c) { Invoke(c, "Update", [c] { c->Update(); }); });
}
void World::RunLateUpdate() {
    ForEachLive(Component::kLateUpdate, [](Component* c) { Invoke(c, "LateUpdate", [c] { c->LateUpdate(); }); });
}

namespace {
// Reaches awake components of active objects even when they are disabled or not started, unlike
// the update passes. The handles are collected first because a hook may destroy components still
// to be called.
template <class Fn>
void ForEachAwake(Fn&& fn) {
    std::vector<Ref<Component>> all;
    for (auto& go : W().objects)
        if (go && go->activeInHierarchy())
            for (auto& c : go->components())
                if (c->awoken() && !c->destroyed()) all.push_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get()) fn(c);
}
}  // namespace

void World::SendPause(bool paused) {
    ForEachAwake(
        [paused](Component* c) { Invoke(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); }); });
}
void World::SendFocus(bool focused) {
    ForEachAwake(
        [focused](Component* c) { Invoke(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); }); });
}
void World::SendQuit() {
    ForEachAwake([](Component* c) { Invoke(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); });
}

void World::RequestDestroy(Object* o, double at) {
    if (!o) return;
    // Stores the handle rather than the pointer, so an object that dies before its time, or is
    // requested twice, is found stale and dropped by ProcessDestroyQueue.
    W().destroyQueue.push_back({o->slot(), o->generation(), at});
}

namespace {
void CollectHierarchy(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (Transform* t : g->transform()->children()) CollectHierarchy(t->gameObject(), out);
}
}  // namespace

void World::DestroyNow(Object* o) {
    if (!o) return;
    if (auto* comp = dynamic_cast<Component*>(o)) {
        if (comp->m_Destroyed) return;
        if (dynamic_cast<Transform*>(comp)) {
            DestroyNow(comp->gameObject());  // destroying a transform destroys its object
            return;
        }
        // Marked first, so a hook that asks to destroy this component again returns at the check
        // above.
        comp->m_Destroyed = true;
        StructureChanged();
        Routines::StopAllOwnedBy(comp);
        if (comp->m_EnabledCalled) {
            // OnDisable runs only to pair an earlier OnEnable, and OnDestroy only for a component
            // that had its Awake.
            comp->m_EnabledCalled = false;
            Invoke(comp, "OnDisable", [comp] { comp->OnDisable(); });
        }
        if (comp->m_Awoken) Invoke(comp, "OnDestroy", [comp] { comp->OnDestroy(); });
        GameObject* go = comp->gameObject();
        auto& v = go->m_Components;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == comp) {
                // Ownership moves out before the erase, so the component is freed at the end of
                // this block, after the list is consistent again and its handle is invalid.
                auto owned = std::move(*it);
                v.erase(it);
                StructureChanged();
                Unregister(owned.get());
                break;
            }
        return;
    }
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go || !Lookup(go->slot(), go->generation())) return;
    std::vector<GameObject*> all;
    CollectHierarchy(go, all);
    // Hooks can destroy parts of the hierarchy themselves, so the later steps go through handles
    // and skip what is already gone.
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    // Hooks first, for the whole hierarchy (parents before children).
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : g->m_Components) comps.push_back(c.get());
        for (auto& rc : comps) {
            Component* c = rc.get();
            if (!c || c->m_Destroyed || dynamic_cast<Transform*>(c)) continue;
            c->m_Destroyed = true;
            StructureChanged();
            Routines::StopAllOwnedBy(c);
            if (c->m_EnabledCalled) {
                c->m_EnabledCalled = false;
                Invoke(c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->m_Awoken) Invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    // Detach from the parent, then free every object and component.
    if (GameObject* root = refs.front().get()) {
        // Only the top object needs detaching; the objects below it go together with their
        // parents. Without this the surviving parent would keep a dangling child pointer.
        if (Transform* p = root->transform()->parent()) {
            auto& ch = p->m_Children;
            ch.erase(std::remove(ch.begin(), ch.end(), root->transform()), ch.end());
            root->transform()->m_Parent = nullptr;
            GameObject::HierarchyChanged();
        }
    }
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        for (auto& c : g->m_Components) {
            c->m_Destroyed = true;
            // Handles are invalidated before the memory is released below, so any Ref still held
            // elsewhere reads as null.
            Unregister(c.get());
        }
        Unregister(g);
    }
    // Remove the owning entries (kept in place as null until the list is compacted).
    for (auto& up : W().objects)
        if (up && std::find(all.begin(), all.end(), up.get()) != all.end()) {
            up->transform()->m_Children.clear();
            up.reset();
            StructureChanged();
        }
}

void World::ProcessDestroyQueue() {
    const double now = Time::timeAsDouble();
    std::vector<detail::PendingDestroy> later;
    // Taken out of the world first, so requests made by hooks during the loop collect in a fresh
    // queue and don't disturb the iteration.
    auto queue = std::move(W().destroyQueue);
    W().destroyQueue.clear();
    for (auto& d : queue) {
        Object* o = Lookup(d.slot, d.gen);
        if (!o) continue;
        // Compared in game time: an entry due at 5.0 stays queued while the clock shows 4.9.
        if (d.at > now) {
            later.push_back(d);
            continue;
        }
        DestroyNow(o);
    }
    // Destroys requested by OnDestroy hooks wait for the next frame.
    later.insert(later.end(), W().destroyQueue.begin(), W().destroyQueue.end());
    W().destroyQueue = std::move(later);
    CompactObjects();
}

// The pointer leads into the scene vector, so it must not be kept across CreateScene, which may
// reallocate it.
SceneRecord* World::FindScene(int handle) {
    for (auto& s : W().scenes)
        if (s.handle == handle) return &s;
    return nullptr;
}

// The scene counts as loaded at once, but it does not become the active one here; the caller
// assigns that.
int World::CreateScene(const std::string& name, bool persistent) {
    SceneRecord r;
    r.handle = C().nextSceneHandle++;
    r.name = name;
    r.loaded = true;
    r.persistent = persistent;
    W().scenes.push_back(r);
    return r.handle;
}

std::vector<SceneRecord>& World::Scenes() { return W().scenes; }

// Destroys at once, without the queue. Only roots are matched by scene; children go with their
// root whatever handle they carry. The scene's record stays in the list.
void World::UnloadSceneObjects(int handle) {
    std::vector<Ref<GameObject>> roots;
    for (auto& go : W().objects)
        if (go && go->m_Scene == handle && !go->transform()->parent()) roots.push_back(go.get());
    for (auto& r : roots)
        if (GameObject* g = r.get()) DestroyNow(g);
    CompactObjects();
}

void World::Clear() { C().ResetWorld(); }

namespace detail {

WorldState::WorldState() = default;

WorldState::~WorldState() {
    // Destroy everything without hooks being able to keep anything alive.
    std::vector<Ref<GameObject>> roots;
    for (auto& go : objects)
        if (go && !go->transform()->parent()) roots.push_back(go.get());
    for (auto& r : roots)
        if (GameObject* g = r.get()) World::DestroyNow(g);
    // Drops whatever hooks may have added while the roots were being destroyed.
    objects.clear();
    // The prepared call lists belong to the context and hold raw pointers, so the counter must
    // move or a later pass could match a list from this world.
    World::StructureChanged();
}

}  // namespace detail

}  // namespace Engine
