/*
 * Actions from any thread gather in one queue behind a mutex, and RunPass takes the whole queue at
 * once and runs it.
 */
#include "platform/dispatcher.h"

#include <deque>
#include <mutex>

#include "platform/engine/Log.h"

namespace Engine {

namespace {
std::mutex g_Mutex;
std::deque<std::function<void()>> g_Queue;
}  // namespace

void Dispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Queue.push_back(std::move(action));
}

void Dispatcher::RunPass() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        // Running the batch after the lock is released lets an action call Enqueue without
        // deadlocking on the non-recursive mutex.
        batch.swap(g_Queue);
    }
    for (auto& a : batch) {
        try {
            a();
        } catch (const std::exception& e) {
            // One throwing action is logged and the rest still run.
            Debug::LogException(e);
        }
    }
}

size_t Dispatcher::Pending() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Queue.size();
}

void Dispatcher::Clear() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Queue.clear();
}

void MainThreadDispatcher::Awake() {}

}  // namespace Engine
