#pragma once
// A call that a lower layer makes into a layer above it, which fills it in when it is set up.
// It empties itself when the world resets (Runtime::Init), like the engine's own state, so each
// world (each test) starts with nothing filled in. Empty, it is false and must not be called.
// It may be a member of an object that goes away before the next reset: its destructor takes
// its reset hook out.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/Runtime.h"

namespace Engine {

template <typename Signature>
class UpwardCall;

template <typename R, typename... Args>
class UpwardCall<R(Args...)> {
public:
    UpwardCall() : m_ResetHook(Runtime::AddResetHook([this] { m_Fn = nullptr; })) {}
    ~UpwardCall() { Runtime::RemoveResetHook(m_ResetHook); }
    UpwardCall(const UpwardCall&) = delete;
    UpwardCall& operator=(const UpwardCall&) = delete;

    template <typename F>
    UpwardCall& operator=(F&& fn) {
        m_Fn = std::forward<F>(fn);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(m_Fn); }
    R operator()(Args... args) const { return m_Fn(std::forward<Args>(args)...); }

private:
    uint64_t m_ResetHook;
    std::function<R(Args...)> m_Fn;
};

}  // namespace Engine
