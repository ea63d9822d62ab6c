#pragma once
// A multicast callback list that any thread may fill and raise: the SDKs' events, which their
// worker threads raise while the main thread subscribes. Handlers run on the raising thread, in
// subscription order, outside the list's lock (a handler may add or remove handlers; one added
// during a call waits for the next).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Action.h"

namespace Engine {

template <class... Args>
class SyncAction {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Add(Handler fn) {
        if (!fn) return 0;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(std::make_shared<Entry>(Entry{++m_NextId, std::move(fn)}));
        return m_NextId;
    }
    SubscriptionId operator+=(Handler fn) { return Add(std::move(fn)); }
    bool Remove(SubscriptionId id) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
            if ((*it)->id == id) {
                m_Entries.erase(it);
                return true;
            }
        return false;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.clear();
    }
    bool empty() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries.empty();
    }
    size_t size() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries.size();
    }
    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            snapshot = m_Entries;
        }
        for (auto& e : snapshot) e->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        SubscriptionId id;
        Handler fn;
    };
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<Entry>> m_Entries;
    SubscriptionId m_NextId = 0;
};

}  // namespace Engine
