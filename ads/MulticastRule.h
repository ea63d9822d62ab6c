#pragma once
// A multicast list of rules that answer a value: every rule runs in the order added and the
// answer of the last one stands. Empty, it is "not set".
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class R, class... Args>
class MulticastRule {
public:
    using Rule = std::function<R(Args...)>;

    uint64_t Add(Rule rule) {
        if (!rule) return 0;
        m_Rules.push_back({++m_NextId, std::move(rule)});
        return m_NextId;
    }
    uint64_t operator+=(Rule rule) { return Add(std::move(rule)); }
    void Remove(uint64_t id) {
        std::erase_if(m_Rules, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { m_Rules.clear(); }
    bool IsSet() const { return !m_Rules.empty(); }
    explicit operator bool() const { return IsSet(); }

    // Runs every rule; the last answer stands. Only call when set.
    R Invoke(Args... args) const {
        auto snapshot = m_Rules;
        R answer{};
        for (auto& e : snapshot) answer = e.rule(args...);
        return answer;
    }

private:
    struct Entry {
        uint64_t id;
        Rule rule;
    };
    std::vector<Entry> m_Rules;
    uint64_t m_NextId = 0;
};
