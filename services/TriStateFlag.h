#pragma once
// A readiness outcome: unset until known, then true or false. Safe to write on one thread and
// read on another.
#include <atomic>
#include <cstdint>
#include <optional>

class TriStateFlag {
public:
    bool HasValue() const { return m_State.load(std::memory_order_acquire) != kUnset; }
    // The outcome when set, else false.
    bool Value() const { return m_State.load(std::memory_order_acquire) == kTrue; }
    std::optional<bool> Get() const {
        const int8_t s = m_State.load(std::memory_order_acquire);
        if (s == kUnset) return std::nullopt;
        return s == kTrue;
    }
    void Set(bool value) { m_State.store(value ? kTrue : kFalse, std::memory_order_release); }
    void Reset() { m_State.store(kUnset, std::memory_order_release); }

private:
    static constexpr int8_t kUnset = -1, kFalse = 0, kTrue = 1;
    std::atomic<int8_t> m_State{kUnset};
};
