#pragma once
// Awaitable tasks on the frame loop: an async function is a Task (a routine), awaiting
//   co_await Tasks::Delay(ms);                  scaled game time
//   co_await Tasks::Delay(ms, DelayType::Realtime);
// Delays complete in the frame's delay pass, after the routines; a task is cancelled (never
// resumed again) when the object that runs it is destroyed.
#include "platform/engine/Routine.h"

namespace Engine {

using Task = Routine;

enum class DelayType { DeltaTime = 0, Realtime = 1 };

namespace Tasks {

struct Delay : WaitBase {
    int milliseconds;
    DelayType type;
    explicit Delay(int ms, DelayType t = DelayType::DeltaTime) : milliseconds(ms), type(t) {}
    bool await_suspend(std::coroutine_handle<> h) {
        return detail::ParkCurrent(h, type == DelayType::Realtime ? WaitKind::DelayRealtime : WaitKind::DelayScaled,
                                   milliseconds / 1000.0, {});
    }
};

// Next frame, in the delay pass.
struct Yield : WaitBase {
    bool await_suspend(std::coroutine_handle<> h) { return detail::ParkCurrent(h, WaitKind::DelayScaled, 0.0, {}); }
};

// Runs `task` (synchronously to its first await), owned by `owner` (may be null: no owner).
inline Coroutine Run(Object* owner, Task task) { return Routines::Start(owner, std::move(task), false); }

}  // namespace Tasks
}  // namespace Engine
