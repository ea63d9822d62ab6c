#pragma once
// A multicast callback list, the engine's form of a delegate or event: handlers run in
// subscription order, and adding or removing handlers while it runs is safe (a handler
// removed during a call is not run afterwards; one added during a call waits for the next).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using SubscriptionId = uint64_t;

template <class... Args>
class Action {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Add(Handler fn) {
        if (!fn) return 0;
        auto e = std::make_shared<Entry>(Entry{++m_NextId, std::move(fn), false});
        m_Entries.push_back(e);
        return e->id;
    }
    SubscriptionId operator+=(Handler fn) { return Add(std::move(fn)); }
    bool Remove(SubscriptionId id) {
        for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                m_Entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void operator-=(SubscriptionId id) { Remove(id); }
    void Clear() {
        for (auto& e : m_Entries) e->removed = true;
        m_Entries.clear();
    }
    bool empty() const { return m_Entries.empty(); }
    size_t size() const { return m_Entries.size(); }
    explicit operator bool() const { return !empty(); }

    void Invoke(Args... args) const {
        auto snapshot = m_Entries;
        for (auto& e : snapshot) {
            if (!e->removed) e->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        SubscriptionId id;
        Handler fn;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> m_Entries;
    SubscriptionId m_NextId = 0;
};

}  // namespace Engine
