#pragma once
// Step-wise routines as C++20 coroutines. A routine started through Component::StartCoroutine
// runs synchronously up to its first wait, then resumes at the point of the frame its wait names:
//   co_await NextFrame{};                 after Update of the next frame
//   co_await WaitForSeconds{s};           game time (scaled), at least one frame
//   co_await WaitForSecondsRealtime{s};   real time, at least one frame
//   co_await WaitForFixedUpdate{};        after FixedUpdate of the next physics step
//   co_await WaitForEndOfFrame{};         after rendering of this frame
//   co_await WaitUntil{pred};             first frame (after Update) on which pred() holds
//   co_await OtherRoutine();              runs the nested routine to its end
// A routine stops when stopped by its handle, or when its owner is destroyed or deactivated.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

class Object;
struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_Handle); }
    bool done() const { return !m_Handle || m_Handle.done(); }
    Handle release() {
        auto h = m_Handle;
        m_Handle = {};
        return h;
    }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const;

private:
    Handle m_Handle;
};

// Handle of a running routine, for StopCoroutine. Empty once the routine has ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(uint64_t id) : m_Id(id) {}
    uint64_t id() const { return m_Id; }
    bool IsRunning() const;
    explicit operator bool() const { return m_Id != 0; }
    bool operator==(const Coroutine&) const = default;

private:
    uint64_t m_Id = 0;
};

enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    FixedUpdate,
    EndOfFrame,
    Until,
    DelayScaled,
    DelayRealtime,
    TweenStep
};

namespace detail {
// Parks the currently running routine on a wait; answers false when nothing is running
// (the awaitable then completes at once).
bool ParkCurrent(std::coroutine_handle<> h, WaitKind kind, double param, std::function<bool()> pred);
// The runtime marks physics steps: a new step begins, and FixedUpdate of it runs or has run.
void SetFixedStage(bool inFixedUpdate, bool newStep);
}  // namespace detail

struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
    bool await_suspend(std::coroutine_handle<> h) { return detail::ParkCurrent(h, WaitKind::NextFrame, 0, {}); }
};
struct WaitForSeconds : WaitBase {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_suspend(std::coroutine_handle<> h) { return detail::ParkCurrent(h, WaitKind::Seconds, seconds, {}); }
};
struct WaitForSecondsRealtime : WaitBase {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_suspend(std::coroutine_handle<> h) {
        return detail::ParkCurrent(h, WaitKind::SecondsRealtime, seconds, {});
    }
};
struct WaitForFixedUpdate : WaitBase {
    bool await_suspend(std::coroutine_handle<> h) { return detail::ParkCurrent(h, WaitKind::FixedUpdate, 0, {}); }
};
struct WaitForEndOfFrame : WaitBase {
    bool await_suspend(std::coroutine_handle<> h) { return detail::ParkCurrent(h, WaitKind::EndOfFrame, 0, {}); }
};
struct WaitUntil : WaitBase {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_suspend(std::coroutine_handle<> h) { return detail::ParkCurrent(h, WaitKind::Until, 0, pred); }
};
struct WaitWhile : WaitBase {
    std::function<bool()> pred;
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_suspend(std::coroutine_handle<> h) {
        auto p = pred;
        return detail::ParkCurrent(h, WaitKind::Until, 0, [p] { return !p(); });
    }
};

// The routine scheduler. Owners are components (stop on destroy or deactivation) or any
// object (stop on destroy only, for awaitable tasks); no owner runs until it ends.
class Routines {
public:
    static Coroutine Start(Object* owner, Routine routine, bool stopOnDeactivate = true);
    static void Stop(Coroutine c);
    static void StopAllOwnedBy(const Object* owner);
    static bool IsRunning(Coroutine c);
    static size_t Count();
    // Frame-loop passes (called by the runtime).
    static void RunPass(WaitKind kind);
    static void Clear();
};

}  // namespace Engine
