/*
 * Runs coroutines as game routines, each with a record in g_Records and a place in g_Order. Start
 * runs the body at once up to its first wait. A wait calls ParkCurrent, which writes the condition
 * into the record that g_Current points to. RunPass, called for each stage of the frame, resumes
 * the records whose condition Due accepts, and Resume drops those that ended, failed or were
 * stopped.
 */
#include "platform/engine/Routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

// root is the outermost coroutine, whose frame the record owns; current is the one to resume,
// which may be a nested routine that root awaits. The owner is kept as slot and generation, so its
// destruction can be detected without touching a dead pointer.
struct RoutineRecord {
    uint64_t id = 0;
    uint32_t ownerSlot = 0, ownerGen = 0;
    bool hasOwner = false;
    bool stopOnDeactivate = true;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::None;
    double target = 0;
    int parkFrame = 0;
    uint64_t parkStep = 0;
    bool parkedInFixedStage = false;
    std::function<bool()> pred;
    bool running = false;
    bool stopped = false;
};

namespace {
std::unordered_map<uint64_t, std::unique_ptr<RoutineRecord>> g_Records;
std::vector<uint64_t> g_Order;  // start order
uint64_t g_NextId = 0;
RoutineRecord* g_Current = nullptr;
uint64_t g_FixedStep = 0;     // physics steps so far
bool g_InFixedStage = false;  // inside FixedUpdate of the current step

// The record leaves both containers before its frame is destroyed, because destructors of the
// coroutine's locals may call back into Routines and must find consistent lists. Do not call it
// for a running coroutine.
void Erase(uint64_t id) {
    auto it = g_Records.find(id);
    if (it == g_Records.end()) return;
    auto rec = std::move(it->second);
    g_Records.erase(it);
    g_Order.erase(std::remove(g_Order.begin(), g_Order.end(), id), g_Order.end());
    if (rec->root) rec->root.destroy();
}

Object* OwnerOf(const RoutineRecord& r) { return r.hasOwner ? Object::Lookup(r.ownerSlot, r.ownerGen) : nullptr; }

// An owner that is not a Component is checked for existence only; its active state does not
// matter.
bool OwnerGone(const RoutineRecord& r) {
    if (!r.hasOwner) return false;
    Object* o = OwnerOf(r);
    if (!o) return true;
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (r.stopOnDeactivate && (!c->gameObject() || !c->gameObject()->activeInHierarchy())) return true;
    }
    return false;
}

// Resumes a record; removes it when it ended, failed or was stopped meanwhile.
void Resume(RoutineRecord* rec) {
    const uint64_t id = rec->id;
    // A routine may start another from its body, so the outer one must become current again when
    // the inner one parks.
    RoutineRecord* prev = g_Current;
    g_Current = rec;
    rec->running = true;
    // Cleared so that a kind still None after the resume shows that no wait was registered.
    rec->kind = WaitKind::None;
    rec->pred = nullptr;
    auto h = rec->current;
    h.resume();
    g_Current = prev;
    auto it = g_Records.find(id);
    if (it == g_Records.end()) return;
    rec = it->second.get();
    rec->running = false;
    if (rec->root.done()) {
        if (auto ex = rec->root.promise().exception) Debug::LogException(ex);
        Erase(id);
    } else if (rec->stopped || rec->kind == WaitKind::None) {
        // Stopped while running, or suspended on something that is not a wait of ours.
        Erase(id);
    }
}

// Waits are given in float seconds; a microsecond of slack keeps 0.1f from costing a frame.
constexpr double kTimeSlack = 1e-6;

// The frame test keeps a routine from continuing in the frame in which it parked, and it comes
// before the predicate, which is then not called early. On time, 0.1f is about 0.1000000015 as a
// double, so without the slack a clock at exactly 0.1 would miss it.
bool Due(const RoutineRecord& r, WaitKind pass) {
    const int frame = Time::frameCount();
    switch (r.kind) {
        case WaitKind::NextFrame: return pass == WaitKind::NextFrame && frame > r.parkFrame;
        case WaitKind::Seconds:
            return pass == WaitKind::NextFrame && frame > r.parkFrame && Time::timeAsDouble() >= r.target - kTimeSlack;
        case WaitKind::SecondsRealtime:
            return pass == WaitKind::NextFrame && frame > r.parkFrame &&
                   Time::realtimeAsDouble() >= r.target - kTimeSlack;
        case WaitKind::Until: return pass == WaitKind::NextFrame && frame > r.parkFrame && r.pred && r.pred();
        case WaitKind::FixedUpdate:
            // A routine parked in Update during step 7 needs step 8, while one parked inside
            // FixedUpdate may continue in the pass of that same step.
            return pass == WaitKind::FixedUpdate && (g_FixedStep > r.parkStep || r.parkedInFixedStage);
        case WaitKind::EndOfFrame: return pass == WaitKind::EndOfFrame;
        case WaitKind::DelayScaled:
            return pass == WaitKind::DelayScaled && frame > r.parkFrame &&
                   Time::timeAsDouble() >= r.target - kTimeSlack;
        case WaitKind::DelayRealtime:
            // Shares the DelayScaled pass but reads the unscaled clock.
            return pass == WaitKind::DelayScaled && frame > r.parkFrame &&
                   Time::unscaledTimeAsDouble() >= r.target - kTimeSlack;
        case WaitKind::TweenStep: return pass == WaitKind::TweenStep && frame > r.parkFrame && (!r.pred || r.pred());
        default: return false;
    }
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

// Returning the child's handle transfers control straight into it, without going back through the
// scheduler.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    m_Handle.promise().continuation = parent;
    return m_Handle;
}

// Rethrows a child's failure in the awaiting parent, which may catch it; if it reaches the root,
// Resume logs it.
void Routine::await_resume() const {
    if (m_Handle && m_Handle.promise().exception) std::rethrow_exception(m_Handle.promise().exception);
}

bool Coroutine::IsRunning() const { return Routines::IsRunning(*this); }

namespace detail {
// Answers false when no routine is being resumed, as there is then no record to hold the wait.
bool ParkCurrent(std::coroutine_handle<> h, WaitKind kind, double param, std::function<bool()> pred) {
    RoutineRecord* r = g_Current;
    if (!r) return false;
    r->current = h;
    r->kind = kind;
    r->parkFrame = Time::frameCount();
    r->parkStep = g_FixedStep;
    r->parkedInFixedStage = false;
    r->pred = std::move(pred);
    switch (kind) {
        case WaitKind::Seconds:
        case WaitKind::DelayScaled: r->target = Time::timeAsDouble() + param; break;
        case WaitKind::SecondsRealtime: r->target = Time::realtimeAsDouble() + param; break;
        case WaitKind::DelayRealtime: r->target = Time::unscaledTimeAsDouble() + param; break;
        case WaitKind::FixedUpdate: r->parkedInFixedStage = g_InFixedStage; break;
        default: break;
    }
    return true;
}

void SetFixedStage(bool inFixedUpdate, bool newStep) {
    if (newStep) ++g_FixedStep;
    g_InFixedStage = inFixedUpdate;
}
}  // namespace detail

// The record must be in the map before Resume, which looks it up by id afterwards. A body that
// finishes without waiting is already removed on return, so its handle reports not running.
Coroutine Routines::Start(Object* owner, Routine routine, bool stopOnDeactivate) {
    if (!routine.valid() || routine.done()) return {};
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = ++g_NextId;
    if (owner) {
        rec->hasOwner = true;
        rec->ownerSlot = owner->slot();
        rec->ownerGen = owner->generation();
    }
    rec->stopOnDeactivate = stopOnDeactivate;
    rec->root = routine.release();
    rec->current = rec->root;
    const uint64_t id = rec->id;
    RoutineRecord* raw = rec.get();
    g_Records.emplace(id, std::move(rec));
    g_Order.push_back(id);
    Resume(raw);
    return Coroutine(id);
}

void Routines::Stop(Coroutine c) {
    auto it = g_Records.find(c.id());
    if (it == g_Records.end()) return;
    RoutineRecord* r = it->second.get();
    // Destroying a coroutine while it executes is undefined, so it is only flagged; IsRunning
    // answers false from now on.
    if (r->running) {
        r->stopped = true;  // removed when it next suspends
        return;
    }
    Erase(c.id());
}

void Routines::StopAllOwnedBy(const Object* owner) {
    if (!owner) return;
    std::vector<uint64_t> ids;
    for (uint64_t id : g_Order) {
        auto& r = g_Records[id];
        if (r->hasOwner && r->ownerSlot == owner->slot() && r->ownerGen == owner->generation()) ids.push_back(id);
    }
    // Ids are collected first because Stop edits g_Order.
    for (uint64_t id : ids) Stop(Coroutine(id));
}

bool Routines::IsRunning(Coroutine c) {
    auto it = g_Records.find(c.id());
    return it != g_Records.end() && !it->second->stopped;
}

size_t Routines::Count() { return g_Records.size(); }

void Routines::RunPass(WaitKind pass) {
    if (g_Order.empty()) return;
    // The copy allows routines to be added or removed during the pass. Each id occurs once, so a
    // routine that waits for the same stage again is not resumed twice, and one started now waits
    // for a later pass.
    const std::vector<uint64_t> snapshot = g_Order;
    for (uint64_t id : snapshot) {
        auto it = g_Records.find(id);
        if (it == g_Records.end()) continue;
        RoutineRecord* r = it->second.get();
        if (r->running || r->stopped) continue;
        // Checked before the wait, so a routine whose owner is gone is removed even if it is not
        // due.
        if (OwnerGone(*r)) {
            Erase(id);
            continue;
        }
        bool due = false;
        try {
            due = Due(*r, pass);
        } catch (const std::exception& e) {
            Debug::LogException(e);
            Erase(id);
            continue;
        }
        if (due) Resume(r);
    }
}

// g_NextId is not reset, so handles from before cannot match a routine started later.
void Routines::Clear() {
    auto ids = g_Order;
    for (uint64_t id : ids) Erase(id);
    g_Records.clear();
    g_Order.clear();
    g_Current = nullptr;
    g_FixedStep = 0;
    g_InFixedStage = false;
}

}  // namespace Engine
