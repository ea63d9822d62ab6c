#pragma once
// The worker thread of a simulated SDK. Callbacks are posted with a delay on the simulated
// clock and run on the worker, one at a time, in order of due time (then of posting).
//
// Headless runs are lock-step: at the start of every frame the main thread publishes the frame
// time and, when something is due by then, waits until the worker has run it all, so results
// repeat exactly while the callbacks still run on a real second thread. A frame with nothing
// due leaves the worker asleep. In a window the worker runs on real
// time and fires each callback when it is due, whatever the main thread is doing.
//
// A callback must not wait for the main thread (in lock-step the main thread is waiting for it).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace Engine::Sdk {

// The clock the simulated SDKs share: seconds of unscaled time since the engine started, as
// published at the start of each frame (headless), plus the real time since then (window).
// Readable from any thread.
class SimClock {
public:
    static double Now();
    // Main thread: the frame time; `realtime` lets Now() run on between frames.
    static void Publish(double frameTime, bool realtime);
};

class SdkThread {
public:
    explicit SdkThread(std::string name);
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Runs `fn` on the worker once `delaySeconds` of simulated time have passed. Any thread.
    void Post(double delaySeconds, std::function<void()> fn);
    // Drops every pending callback; waits for one that is running (unless called from it).
    void Clear();
    size_t Pending() const;
    bool IsWorkerThread() const { return std::this_thread::get_id() == m_Worker.get_id(); }
    const std::string& name() const { return m_Name; }

    // The frame-start step, run for every live SDK thread by one frame hook.
    void OnFrameStart(double frameTime, bool headless);

private:
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    void Run();
    void RunItem(std::unique_lock<std::mutex>& lock, Item item);
    bool PopDue(double now, Item& out);

    std::string m_Name;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;     // worker: a drain request, a switch of clock, work or stop
    std::condition_variable m_Drained;  // main: a drain finished
    std::condition_variable m_Idle;     // Clear: a callback ended
    std::vector<Item> m_Queue;          // a heap ordered by (due, seq)
    uint64_t m_NextSeq = 0;
    uint64_t m_DrainRequest = 0;
    uint64_t m_DrainDone = 0;
    double m_DrainUntil = 0;
    bool m_Realtime = false;
    bool m_Running = false;
    bool m_Stop = false;
    std::thread m_Worker;
};

// Logs from any thread: on the main thread at once, elsewhere handed to the main thread's
// dispatcher, so log subscribers only ever run on the main thread.
void LogOnMainThread(LogType type, const std::string& message);

}  // namespace Engine::Sdk
