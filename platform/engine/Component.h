#pragma once
// Base of every behaviour attached to a scene object, with the engine's hooks.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(const std::string& name) override;

    // Behaviour switch: a disabled component gets no per-frame or physics-step hooks.
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Lifecycle state (read by the engine's passes).
    bool awoken() const { return m_Awoken; }
    bool started() const { return m_Started; }
    bool destroyed() const { return m_Destroyed; }

    // The per-frame and physics-step hooks a component's class overrides; the passes skip the
    // others (they do nothing). A class whose hooks can't be seen from outside counts as
    // overriding all of them.
    enum Hook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllHooks = 7 };
    template <class T>
    static constexpr uint8_t HooksOf();
    bool hasHook(Hook h) const { return (m_Hooks & h) != 0; }

    // Hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnable has run without a matching OnDisable
    bool m_Destroyed = false;
    uint8_t m_Hooks = kAllHooks;
};

namespace detail {
// `bit` unless the member pointer is Component's own hook (not overridden on the way down).
template <class MemberPtr>
constexpr uint8_t UnlessBase(uint8_t bit) {
    return std::is_same_v<MemberPtr, void (Component::*)()> ? 0 : bit;
}
}  // namespace detail

// A hook whose name can't be taken from outside (private or overloaded) counts as overridden.
template <class T>
constexpr uint8_t Component::HooksOf() {
    uint8_t m = kAllHooks;
    if constexpr (requires { &T::FixedUpdate; })
        m = static_cast<uint8_t>((m & ~kFixedUpdate) | detail::UnlessBase<decltype(&T::FixedUpdate)>(kFixedUpdate));
    if constexpr (requires { &T::Update; })
        m = static_cast<uint8_t>((m & ~kUpdate) | detail::UnlessBase<decltype(&T::Update)>(kUpdate));
    if constexpr (requires { &T::LateUpdate; })
        m = static_cast<uint8_t>((m & ~kLateUpdate) | detail::UnlessBase<decltype(&T::LateUpdate)>(kLateUpdate));
    return m;
}

}  // namespace Engine
