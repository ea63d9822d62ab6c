/*
 * Keeps a simulated clock and runs delayed callbacks on one worker per SdkThread, paced by engine
 * hooks. The frame hook publishes the time first and then visits every registered thread; the
 * reset hook does the same but clears their queues. Post pushes onto a heap, and Run pops what is
 * due, either up to the time a drain asked for or against the running clock. Queue, flags and
 * drain counters of a thread are shared under its m_Mutex, which is released while a callback
 * runs.
 */
#include "platform/sdk/SdkThread.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/dispatcher.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine::Sdk {

namespace {

using SteadyClock = std::chrono::steady_clock;

std::atomic<double> g_ClockBase{0.0};
std::atomic<int64_t> g_ClockStamp{0};  // steady ticks at the last publish
std::atomic<bool> g_ClockRealtime{false};

// Every live SDK thread, driven by one frame hook and cleared by one reset hook.
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
std::vector<SdkThread*>& Registry() {
    static std::vector<SdkThread*> threads;
    return threads;
}

// With no backend set, the mode counts as headless, so the clock moves only by publishing.
bool Headless() {
    Backend* b = Runtime::backend();
    return !b || b->headless();
}

void InstallHooks() {
    static std::once_flag once;
    std::call_once(once, [] {
        Runtime::AddFrameHook(FramePhase::FrameStart, [] {
            const double now = Time::unscaledTimeAsDouble();
            const bool headless = Headless();
            SimClock::Publish(now, !headless);
            std::vector<SdkThread*> threads;
            {
                std::lock_guard<std::mutex> lock(RegistryMutex());
                // Work on a copy: a callback that creates an SdkThread during a drain takes the
                // registry mutex, and holding it here would deadlock.
                threads = Registry();
            }
            for (SdkThread* t : threads) t->OnFrameStart(now, headless);
        });
        Runtime::AddResetHook([] {
            SimClock::Publish(Time::unscaledTimeAsDouble(), false);
            std::vector<SdkThread*> threads;
            {
                std::lock_guard<std::mutex> lock(RegistryMutex());
                threads = Registry();
            }
            for (SdkThread* t : threads) t->Clear();
        });
    });
}

// The std heap functions keep the largest element in front, so the comparison is reversed. With
// (due 2.0, seq 1), (1.5, 2) and (1.5, 3), the pops give seq 2, 3, 1.
bool Earlier(const auto& a, const auto& b) {  // heap comparator: the top is the earliest
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

}  // namespace

double SimClock::Now() {
    InstallHooks();
    const bool realtime = g_ClockRealtime.load(std::memory_order_acquire);
    // The main thread reads the engine clock itself: the same value, also before the first hook.
    if (!realtime && Runtime::IsMainThread()) return Time::unscaledTimeAsDouble();
    double base = g_ClockBase.load(std::memory_order_acquire);
    if (!realtime) return base;
    // Base 10.0 published 0.25 s ago reads as 10.25.
    auto since = SteadyClock::now().time_since_epoch().count() - g_ClockStamp.load(std::memory_order_acquire);
    return base + std::chrono::duration<double>(SteadyClock::duration(since)).count();
}

void SimClock::Publish(double frameTime, bool realtime) {
    g_ClockStamp.store(SteadyClock::now().time_since_epoch().count(), std::memory_order_release);
    g_ClockBase.store(frameTime, std::memory_order_release);
    g_ClockRealtime.store(realtime, std::memory_order_release);
}

SdkThread::SdkThread(std::string name) : m_Name(std::move(name)) {
    InstallHooks();
    // m_Realtime starts false, so the new worker sleeps in lock-step until a frame start drains it
    // or switches its mode.
    m_Worker = std::thread([this] { Run(); });
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry().push_back(this);
}

SdkThread::~SdkThread() {
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        auto& r = Registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Set under the mutex so the worker can't miss the wake between testing m_Stop and going
        // to sleep. Callbacks still queued are dropped, while a running one is finished before the
        // join returns.
        m_Stop = true;
    }
    m_Wake.notify_all();
    if (m_Worker.joinable()) m_Worker.join();
}

void SdkThread::Post(double delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    // A negative delay counts as zero. A callback that posts with zero delay during a drain gets
    // the published frame time as its due time, so it runs in that same drain.
    const double due = SimClock::Now() + std::max(0.0, delaySeconds);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Queue.push_back(Item{due, ++m_NextSeq, std::move(fn)});
        std::push_heap(m_Queue.begin(), m_Queue.end(), Earlier<Item, Item>);
        // In lock-step the worker only acts on a drain request, which looks at the queue then.
        if (!m_Realtime) return;
    }
    // The new item may be due before the one the worker is timing, so it has to work out its wait
    // again.
    m_Wake.notify_all();
}

void SdkThread::Clear() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Queue.clear();
    // On the worker, m_Running is held true by the very callback that called Clear, so waiting
    // would never end.
    if (!IsWorkerThread()) m_Idle.wait(lock, [this] { return !m_Running; });
}

size_t SdkThread::Pending() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Queue.size();
}

void SdkThread::OnFrameStart(double frameTime, bool headless) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    const bool modeChanged = m_Realtime != !headless;
    m_Realtime = !headless;
    if (!headless) {
        // The worker keeps real time on its own; it only needs to hear of the switch.
        lock.unlock();
        if (modeChanged) m_Wake.notify_all();
        return;
    }
    // Nothing due by this frame: the drain would find nothing, so the worker sleeps on.
    if (m_Queue.empty() || m_Queue.front().due > frameTime) return;
    m_DrainUntil = frameTime;
    const uint64_t request = ++m_DrainRequest;
    m_Wake.notify_all();
    // Waiting releases m_Mutex, which the worker needs to pop items. Comparing counters makes a
    // spurious wake harmless.
    m_Drained.wait(lock, [this, request] { return m_DrainDone >= request; });
}

// The caller must hold m_Mutex. On false, `out` is left untouched.
bool SdkThread::PopDue(double now, Item& out) {
    if (m_Queue.empty() || m_Queue.front().due > now) return false;
    std::pop_heap(m_Queue.begin(), m_Queue.end(), Earlier<Item, Item>);
    out = std::move(m_Queue.back());
    m_Queue.pop_back();
    return true;
}

void SdkThread::RunItem(std::unique_lock<std::mutex>& lock, Item item) {
    m_Running = true;
    // Unlocked so the callback can call Post, Clear or Pending on this same thread, since m_Mutex
    // is not recursive.
    lock.unlock();
    try {
        item.fn();
    } catch (const std::exception& e) {
        LogOnMainThread(LogType::Exception, m_Name + ": " + e.what());
    } catch (...) {
        LogOnMainThread(LogType::Exception, m_Name + ": unknown exception");
    }
    item.fn = nullptr;  // captured state dies on this thread, before the main thread goes on
    lock.lock();
    m_Running = false;
    m_Idle.notify_all();
}

void SdkThread::Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Stop) {
        if (!m_Realtime) {
            if (m_DrainDone < m_DrainRequest) {
                // The queue is looked at afresh after each callback, so items added or cleared by
                // it count at once.
                Item item;
                while (!m_Stop && PopDue(m_DrainUntil, item)) RunItem(lock, std::move(item));
                m_DrainDone = m_DrainRequest;
                m_Drained.notify_all();
                continue;
            }
            m_Wake.wait(lock);
            continue;
        }
        if (m_Queue.empty()) {
            m_Wake.wait(lock);
            continue;
        }
        const double wait = m_Queue.front().due - SimClock::Now();
        if (wait > 0) {
            m_Wake.wait_for(lock, std::chrono::duration<double>(wait));
            // The wait may end early through a post, a mode switch or a stop, so everything is
            // checked again before an item runs.
            continue;
        }
        Item item;
        if (PopDue(SimClock::Now(), item)) RunItem(lock, std::move(item));
    }
    // A main thread that waits for a drain must not wait forever.
    m_DrainDone = m_DrainRequest;
    m_Drained.notify_all();
    m_Idle.notify_all();
}

void LogOnMainThread(LogType type, const std::string& message) {
    if (Runtime::IsMainThread()) {
        Debug::Write(type, message);
        return;
    }
    // The message is captured by copy, because the caller's string may be gone when the main
    // thread runs this.
    Dispatcher::Enqueue([type, message] { Debug::Write(type, message); });
}

}  // namespace Engine::Sdk
