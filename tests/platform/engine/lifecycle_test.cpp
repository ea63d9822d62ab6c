/*
 * Checks when component hooks run, in which order, and what happens when objects are disabled,
 * moved or destroyed between or during them. Tests create objects, run whole frames and compare
 * what the hooks left behind: entries in a shared journal, counters in small components, or a list
 * of object names in call order. Many first run a frame to get Start out of the way, then clear
 * the list or take a count, so that only the measured frames matter. Failures inside hooks are
 * read back from the captured log.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/physics2d.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {
class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is shared by all recorders, so it is emptied after the base set-up; the
        // entries a test compares then come from its own objects.
        Journal().clear();
    }
};

// Moves its body every frame and every physics step, and counts the moves that got through.
class Mover : public Component {
public:
    // Goes empty when the body is destroyed, and using it after that throws instead of reaching
    // freed memory.
    Ref<Rigidbody2D> body;
    int moves = 0, routineMoves = 0;
    void Update() override {
        body->MovePosition({1, 1});
        // Counted after the call, so a move that throws leaves the count as it was.
        ++moves;
    }
    Routine MoveEachStep() {
        // The loop has no exit of its own. In the test below the coroutine ends when MovePosition
        // is called through the emptied reference and the exception leaves the body.
        for (;;) {
            co_await WaitForFixedUpdate{};
            body->MovePosition({2, 2});
            ++routineMoves;
        }
    }
};

class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows whether the hook is called again after it
        // has failed.
        ++updates;
        throw std::runtime_error("boom in Update");
    }
};
}  // namespace

TEST_F(Lifecycle, CreationHooksRunInsideInstantiateAfterTheWholeTreeExists) {
    Prefab prefab;
    prefab.name = "Pencil";
    int childrenSeenInAwake = -1;
    struct Probe : Component {
        int* seen = nullptr;
        // Sees 1 only if Awake waits until the build function has also added Tip. Run straight
        // from AddComponent, it would find no children.
        void Awake() override { *seen = transform()->childCount(); }
    };
    prefab.build = [&](Transform* parent) {
        auto* root = GameObject::Create("Pencil", parent);
        // Awake must not run inside this call: `seen` is still null here and Awake writes through
        // it.
        auto* probe = root->AddComponent<Probe>();
        probe->seen = &childrenSeenInAwake;  // a field set by the template before the hooks
        GameObject::Create("Tip", root->transform())->AddComponent<HookRecorder>()->tag = "tip";
        return root;
    };
    GameObject* go = Instantiate(prefab);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Pencil(Clone)");
    EXPECT_EQ(childrenSeenInAwake, 1);
    // No frame has run yet, so both hooks came from within Instantiate. The tag shows that fields
    // set during the build were in place by then.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"tip:Awake", "tip:OnEnable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstPhysicsStepAndUpdate) {
    auto* rec = GameObject::Create("a")->AddComponent<HookRecorder>();
    // Outside a template AddComponent runs both hooks before it returns, so no tag can be set in
    // time and the entries carry the default "c".
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    // A 1/60 s frame is shorter than the 0.02 s physics step, so not every frame holds a step.
    // Waiting for both counters makes sure that Start is compared with a physics step as well as
    // an Update.
    RunUntil([&] { return rec->fixedUpdates > 0 && rec->updates > 0; }, 10);
    ASSERT_GE(Journal().size(), 4u);
    EXPECT_EQ(Journal()[2], "c:Start");
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "c:Start"), 1);
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationBeforeAwake) {
    auto* go = GameObject::Create("a");
    // Made inactive before the component is added; otherwise Awake would run within AddComponent.
    go->SetActive(false);
    go->AddComponent<HookRecorder>();
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    go->SetActive(true);
    // Activation runs the held-back hooks within SetActive itself, with no frame in between.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(Journal().back(), "c:OnDisable");
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    auto* go = GameObject::Create("a");
    auto* rec = go->AddComponent<HookRecorder>();
    auto* child = GameObject::Create("child", go->transform());
    Ref<HookRecorder> ref(rec);
    // The child is never destroyed by name, so its reference shows that destruction takes in the
    // whole subtree.
    Ref<GameObject> childRef(child);
    Frames(1);
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "c:OnDestroy"), 0);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(Journal().back(), "c:OnDestroy");
    // A new object in the freed slot must not revive the old handle.
    GameObject::Create("b")->AddComponent<HookRecorder>();
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheLoopGoesOn) {
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    auto* rec = GameObject::Create("r")->AddComponent<HookRecorder>();
    Frames(3);
    // A throwing Update neither switches its component off nor keeps the recorder created after it
    // from its turn: both reach 3 in 3 frames.
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(rec->updates, 3);
    EXPECT_EQ(log.Count("boom in Update"), 3);
    EXPECT_TRUE(log.Contains(LogType::Exception, "boom in Update"));
}

// Handlers of the engine's events are hooks too: an exception from one is logged and the frame,
// the quit and the log line go on.
TEST_F(Lifecycle, AnExceptionInAnEventHandlerIsLoggedAndDoesNotEscape) {
    Application::focusChanged += [](bool) { throw std::runtime_error("boom in focusChanged"); };
    Application::quitting += [] { throw std::runtime_error("boom in quitting"); };
    SceneManager::sceneLoaded += [](Scene, LoadSceneMode) { throw std::runtime_error("boom in sceneLoaded"); };
    SceneManager::RegisterScene("Boom", [] {});
    EXPECT_NO_THROW(Runtime::SendFocus(false));
    EXPECT_NO_THROW(Runtime::SendQuit());
    SceneManager::LoadScene("Boom");
    EXPECT_NO_THROW(Frames(2));
    for (const char* what : {"boom in focusChanged", "boom in quitting", "boom in sceneLoaded"})
        EXPECT_TRUE(log.Contains(LogType::Exception, what)) << what;
    const SubscriptionId id = Application::logMessageReceived.Add([](const std::string&, const std::string&, LogType) {
        throw std::runtime_error("boom in logMessageReceived");
    });
    // The handler listens to log lines, and its own exception is one more thing to log, so this
    // call also requires that the two do not chase each other without end.
    EXPECT_NO_THROW(Debug::Log("a line"));
    // Removed by its id, since it would otherwise throw on each later log line.
    Application::logMessageReceived.Remove(id);
}

// Using a reference whose object is gone stops the hook or routine there, is logged naming the
// type, and the frame loop goes on.
TEST_F(Lifecycle, UsingADestroyedReferenceIsALoggedMissingReference) {
    GameObject* target = GameObject::Create("body");
    auto* mover = GameObject::Create("mover")->AddComponent<Mover>();
    mover->body = target->AddComponent<Rigidbody2D>();
    mover->StartCoroutine(mover->MoveEachStep());
    auto* rec = GameObject::Create("r")->AddComponent<HookRecorder>();
    Frames(2);
    EXPECT_EQ(mover->moves, 2);
    EXPECT_GT(mover->routineMoves, 0);
    Object::Destroy(target);
    Frames(1);  // the body lives to the end of this frame
    // Taken after the last frame in which the body existed, so any growth from here on would be a
    // move made through an empty reference.
    const int moves = mover->moves, routineMoves = mover->routineMoves;
    // Three frames are 0.05 s, long enough for a physics step to resume the coroutine. It ends at
    // its first exception, while Update is called afresh and throws in each frame.
    Frames(3);
    EXPECT_EQ(mover->moves, moves);
    EXPECT_EQ(mover->routineMoves, routineMoves);
    // 2 + 1 + 3 frames have run, and the recorder missed none of them.
    EXPECT_EQ(rec->updates, 6);
    EXPECT_TRUE(log.Contains(LogType::Exception, "MissingReferenceException: the Engine::Rigidbody2D"));
    EXPECT_EQ(log.Count("MissingReferenceException"), 4);  // three updates and the routine, once

    // A reference that was never set fails in the same way as one whose object is gone, through
    // the arrow and the star alike; only get() reads it without throwing.
    Ref<Rigidbody2D> never;
    EXPECT_THROW(never->SetVelocity({1, 0}), MissingReferenceException);
    EXPECT_THROW((void)*never, MissingReferenceException);
    EXPECT_EQ(never.get(), nullptr);  // reading a reference as empty is no error
}

TEST(DebugAssert, AFailedAssertionIsLoggedWithItsFileAndLine) {
    // This test runs without the engine fixture, so it sets up its own log capture.
    LogCapture log;
    EXPECT_TRUE(Debug::Assert(true, "holds"));
    EXPECT_TRUE(log.lines().empty());
#ifdef NDEBUG
    // Has to stay directly above the failing assertion: the + 1 counts on the call being on the
    // very next line.
    const int line = __LINE__ + 1;
    EXPECT_FALSE(Debug::Assert(false, "the stack is never empty here"));
    EXPECT_TRUE(log.Contains(LogType::Assert, "Assertion failed: the stack is never empty here"));
    EXPECT_TRUE(log.Contains(LogType::Assert, "lifecycle_test.cpp:" + std::to_string(line)));
#else
    // Without NDEBUG a failed assertion ends the process, so it has to run in the child process of
    // a death test.
    EXPECT_DEATH(Debug::Assert(false, "the stack is never empty here"), "");
#endif
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameHooks) {
    auto* rec = GameObject::Create("a")->AddComponent<HookRecorder>();
    Frames(1);
    rec->SetEnabled(false);
    const int before = rec->updates;
    Frames(3);
    EXPECT_EQ(rec->updates, before);
    rec->SetEnabled(true);
    Frames(1);
    // Exactly one more update: the three frames spent disabled are not made up for.
    EXPECT_EQ(rec->updates, before + 1);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPosition) {
    auto* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* child = GameObject::Create("c");
    child->transform()->SetPosition({10, 5, 0});
    // With true the world position is kept and the local one recomputed. The child lies (0, 5)
    // from the parent, and undoing the parent's 90 degree turn makes that (5, 0).
    child->transform()->SetParent(parent->transform(), true);
    Vector3 w = child->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 5, 1e-4);
    EXPECT_NEAR(child->transform()->localPosition().x, 5, 1e-4);  // rotated into the parent's frame
    EXPECT_NEAR(child->transform()->localPosition().y, 0, 1e-4);
}

TEST_F(Lifecycle, AComponentDestroyedInItsAwakeGetsNoFurtherHooks) {
    struct SelfDestruct : HookRecorder {
        void Awake() override {
            // This override replaces the recorder's own Awake, so it has to write the journal
            // entry itself.
            Note("Awake");
            Object::DestroyImmediate(this);
        }
    };
    auto* go = GameObject::Create("a");
    // The returned pointer is not kept, because the component is already destroyed when the call
    // returns.
    go->AddComponent<SelfDestruct>();
    Frames(2);
    // OnEnable never ran, so there is no OnDisable to match it, and the two frames add neither
    // Start nor Update. The object itself lives on.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c:Awake", "c:OnDestroy"}));
    EXPECT_EQ(go->GetComponent<SelfDestruct>(), nullptr);
}

namespace {
// Per-frame hooks declared in every way a game class may declare them.
struct CountsUpdates : Component {
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
};
// The overrides sit in the base class, so a search for hooks that looks only at the class itself
// would miss them.
struct InheritsHooks : CountsUpdates {};  // overrides nothing itself
class PrivateHooks : public Component {
public:
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;

private:
    // Private access does not stop a virtual call made through the base class, but naming this
    // member from outside the class would not compile.
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
};
struct OverloadedUpdate : Component {
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    void Update() override { ++updates; }
    // A second function of the same name makes a plain address of Update ambiguous, so code that
    // looks for the hook must pick the overload without parameters.
    void Update(int n) { updates += n; }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

// Returns how many Update, LateUpdate and FixedUpdate calls one new component of type T gets in
// `frames` frames. The counts are differences, so whatever the first frame with Start adds is left
// out.
template <class T>
std::array<int, 3> CountHooksOver(int frames) {
    auto* c = GameObject::Create("a")->AddComponent<T>();
    Runtime::RunFrames(1);  // Start
    const int u = c->updates, l = c->lateUpdates, f = c->fixedUpdates;
    Runtime::RunFrames(frames);
    return {c->updates - u, c->lateUpdates - l, c->fixedUpdates - f};
}
}  // namespace

TEST_F(Lifecycle, PerFrameHooksReachInheritedPrivateAndOverloadedOverrides) {
    // 30 frames of 1/60 s hold 25 physics steps of 0.02 s, give or take the one on the edge.
    for (const auto& [name, counts] : {std::pair{"direct", CountHooksOver<CountsUpdates>(30)},
                                       std::pair{"inherited", CountHooksOver<InheritsHooks>(30)},
                                       std::pair{"private", CountHooksOver<PrivateHooks>(30)},
                                       std::pair{"overloaded", CountHooksOver<OverloadedUpdate>(30)}}) {
        // All four results were measured one after another in the same world. Objects from earlier
        // measurements were still there, but each result reads only its own component's counters.
        SCOPED_TRACE(name);
        EXPECT_EQ(counts[0], 30);
        EXPECT_EQ(counts[1], 30);
        EXPECT_NEAR(counts[2], 25, 1);
    }
}

TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryChangeAboveTheObject) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* rec = leaf->AddComponent<HookRecorder>();
    auto* parked = GameObject::Create("parked");
    parked->SetActive(false);
    Frames(1);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // The steps build on one another: "root on" still expects false because the step before it
    // turned mid off, and "mid on" then completes the chain.
    const std::vector<Step> steps = {
        {"root off", [&] { root->SetActive(false); }, false},
        {"mid off under an inactive root", [&] { mid->SetActive(false); }, false},
        {"root on, mid still off", [&] { root->SetActive(true); }, false},
        {"mid on", [&] { mid->SetActive(true); }, true},
        {"leaf moved under an inactive object", [&] { leaf->transform()->SetParent(parked->transform(), false); },
         false},
        {"that object turned on", [&] { parked->SetActive(true); }, true},
        {"leaf moved back under mid", [&] { leaf->transform()->SetParent(mid->transform(), false); }, true},
        {"root off again", [&] { root->SetActive(false); }, false},
        {"leaf made a root of its own", [&] { leaf->transform()->SetParent(nullptr, false); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Read before the change so a remembered answer would be stale.
        (void)leaf->activeInHierarchy();
        s.change();
        EXPECT_EQ(leaf->activeInHierarchy(), s.leafActive);
        // The component has to give the same answer as its object, and the frame run below shows
        // whether the update pass agrees with both.
        EXPECT_EQ(rec->isActiveAndEnabled(), s.leafActive);
        const int before = rec->updates;
        Frames(1);
        EXPECT_EQ(rec->updates > before, s.leafActive);
    }
}

namespace {
// Notes its object's name in each Update, and runs `onUpdate` once from the next one.
struct Noter : Component {
    std::vector<std::string>* seen = nullptr;
    std::function<void()> onUpdate;
    void Update() override {
        seen->push_back(gameObject()->name());
        // The callback is moved into a local and the member emptied before the call. So it runs
        // once, and it stays alive while running even if it destroys this very component.
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
};
}  // namespace

TEST_F(Lifecycle, APassFollowsWhatItsHooksChange) {
    // The first object's Update changes the objects after it.
    std::vector<std::string> seen;
    std::map<std::string, GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        objects[name] = GameObject::Create(name);
        objects[name]->AddComponent<Noter>()->seen = &seen;
    }
    // With two Noters, e would appear twice in a pass; destroying this one must remove only its
    // own turn.
    auto* second = objects["e"]->AddComponent<Noter>();
    second->seen = &seen;
    // Gets the first pass out of the way, so that the list below holds nothing but the pass in
    // which the changes are made.
    Frames(1);
    seen.clear();
    objects["a"]->GetComponent<Noter>()->onUpdate = [&] {
        Object::DestroyImmediate(objects["b"]->GetComponent<Noter>());  // removed before its turn
        objects["c"]->SetActive(false);                                 // inactive before its turn
        auto* late = GameObject::Create("late");                        // waits for the next pass
        late->AddComponent<Noter>()->seen = &seen;
        Object::DestroyImmediate(second);  // e keeps its first
    };
    Frames(1);
    // The pass keeps creation order and skips b and c, although both were still callable when it
    // began.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "d", "e"}));
    seen.clear();
    Frames(1);
    // The new object joins at the end, and c stays out because nothing has activated it again.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "d", "e", "late"}));
}

TEST_F(Lifecycle, APassCallsWhatIsCallableWhenItsTurnComes) {
    // Four objects a..d with a Noter each. `before` runs ahead of the measured frame (it may run
    // frames of its own); `during` runs once from the Update of the object named `from`.
    using Objects = std::map<std::string, GameObject*>;
    // Gives the object's first Noter; in the case where b has two, the callback is therefore set
    // on the earlier one.
    auto noter = [](Objects& o, const char* name) { return o[name]->GetComponent<Noter>(); };
    struct Case {
        const char* what;
        std::function<void(Objects&)> before;
        // Null where the case has no `during`, and read only when there is one.
        const char* from;
        std::function<void(Objects&)> during;
        std::vector<std::string> seen;
    };
    // In the cases that only request destruction the object exists until the frame ends, yet it
    // gets no further Update: c is missing from a, b, d and b from a, c, d.
    const std::vector<Case> cases = {
        {"enabled again between frames",
         [&](Objects& o) {
             noter(o, "b")->SetEnabled(false);
             // This frame runs a pass without b. Enabling it afterwards must put it back in its
             // old place before c, not at the end of the order.
             Frames(1);
             noter(o, "b")->SetEnabled(true);
         },
         nullptr,
         nullptr,
         {"a", "b", "c", "d"}},
        {"disabled between frames",
         [&](Objects& o) { noter(o, "c")->SetEnabled(false); },
         nullptr,
         nullptr,
         {"a", "b", "d"}},
        {"activated again between frames",
         [&](Objects& o) {
             // The same round trip through the object's active flag instead of the component's own
             // switch; c has to return between b and d.
             o["c"]->SetActive(false);
             Frames(1);
             o["c"]->SetActive(true);
         },
         nullptr,
         nullptr,
         {"a", "b", "c", "d"}},
        {"destroy requested between frames",
         [](Objects& o) { Object::Destroy(o["c"]); },
         nullptr,
         nullptr,
         {"a", "b", "d"}},
        {"enabled by an earlier hook",
         [&](Objects& o) {
             // c comes after a in the pass, so enabling it from a's Update is still in time for
             // its turn in that same pass.
             noter(o, "c")->SetEnabled(false);
             Frames(1);
         },
         "a",
         [&](Objects& o) { noter(o, "c")->SetEnabled(true); },
         {"a", "b", "c", "d"}},
        {"destroy requested by an earlier hook",
         nullptr,
         "a",
         [](Objects& o) { Object::Destroy(o["b"]); },
         {"a", "c", "d"}},
        {"its own object destroyed outright by its hook",
         [&](Objects& o) {
             // The first Noter's Update destroys the object it runs on, so the second is gone
             // before its turn. Only one b is expected, and c and d still follow.
             o["b"]->AddComponent<Noter>()->seen = noter(o, "a")->seen;  // b's second waits its turn
             Frames(1);
         },
         "b",
         [](Objects& o) { Object::DestroyImmediate(o["b"]); },
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty world: Noters left over from the previous case would go on
        // writing to a `seen` vector that has gone out of scope.
        Restart();
        std::vector<std::string> seen;
        Objects objects;
        for (const char* name : {"a", "b", "c", "d"}) {
            objects[name] = GameObject::Create(name);
            objects[name]->AddComponent<Noter>()->seen = &seen;
        }
        Frames(1);
        if (c.before) c.before(objects);
        // Drops the names noted by the first frame and by any frames `before` ran, so the
        // comparison covers one single pass.
        seen.clear();
        // Captures the case and the object map by reference, which holds because the callback runs
        // in the very next frame, while both still exist.
        if (c.during) noter(objects, c.from)->onUpdate = [&] { c.during(objects); };
        Frames(1);
        EXPECT_EQ(seen, c.seen);
    }
}

namespace {
// The end of a world (Init again) runs the hooks of what it destroys, and leaves nothing the next
// world can meet: a handle kept from it finds nothing even once its slot is used again, and the
// scenes start over.
TEST_F(Lifecycle, AnEndedWorldLeavesNothingForTheNext) {
    GameObject* go = GameObject::Create("old");
    go->AddComponent<HookRecorder>()->tag = "old";
    const Ref<GameObject> kept = go;
    // Kept as a plain number, to check that the next world's scene cannot be mistaken for this
    // one.
    const int oldScene = SceneManager::GetActiveScene().handle;
    Frames(1);
    // Removes the entries from creation and the first frame, so that the comparison after the
    // restart shows only what ending the world ran.
    Journal().clear();
    Object::Destroy(GameObject::Create("queued"));  // still queued when the world ends

    Restart();
    // OnDisable comes before OnDestroy, as the object was still active. The queued object carries
    // no recorder and adds no entry.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"old:OnDisable", "old:OnDestroy"}));
    EXPECT_FALSE(kept);
    // Several new objects are made so that the slot of the old one is taken again.
    for (int i = 0; i < 8; ++i) GameObject::Create("new");
    EXPECT_FALSE(kept) << "a slot used again keeps the old handle empty";
    EXPECT_NE(SceneManager::GetActiveScene().handle, oldScene);
    // Frames in the new world would carry out any destruction still queued from the old one, and
    // neither old object may turn up afterwards.
    Frames(2);
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_EQ(GameObject::Find("queued"), nullptr);
}
}  // namespace
