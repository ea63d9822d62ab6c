#pragma once
// The main-thread dispatcher: a queue that any thread may fill, drained on the main thread once
// per frame (after LateUpdate) in order of arrival. Actions queued during a pass run at the
// next one.
#include <cstddef>
#include <functional>

#include "platform/engine/Component.h"

namespace Engine {

class Dispatcher {
public:
    static void Enqueue(std::function<void()> action);
    static void RunPass();  // main thread only
    static size_t Pending();
    static void Clear();
};

// The scene object that stands for the dispatcher in a scene (the queue itself is always there).
class MainThreadDispatcher : public Component {
public:
    static void Enqueue(std::function<void()> action) { Dispatcher::Enqueue(std::move(action)); }
    void Awake() override;
};

}  // namespace Engine
