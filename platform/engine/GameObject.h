#pragma once
// A scene object: name, active flag, layer, a transform and components. Objects are owned by
// the engine; create them with GameObject::Create and remove them with Object::Destroy.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace Engine {

struct Scene;

class GameObject final : public Object {
public:
    // A new object in the scene being built, or the active scene; under `parent` when given.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // The same with a transform of a derived kind (a UI rect transform).
    template <class TTransform>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateInternal(name, parent, std::make_unique<TTransform>());
    }
    ~GameObject() override;

    Transform* transform() const { return m_Transform; }
    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const {
        return m_ActiveEpoch == s_HierarchyEpoch ? m_ActiveInHierarchy : RefreshActiveInHierarchy();
    }
    void SetActive(bool active);
    // Moves on with every change of an active flag or a parent anywhere.
    static uint64_t HierarchyEpoch() { return s_HierarchyEpoch; }
    int layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    Scene scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->m_Hooks = Component::HooksOf<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (!c->m_Destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (!c->m_Destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = m_Transform; t; t = t->parent()) {
            const GameObject* g = t->gameObject();
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (auto* c = g->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // Lookups over live objects (inactive ones only when asked).
    static GameObject* Find(const std::string& name);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* g : AllObjects())
            if (includeInactive || g->activeInHierarchy())
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* g : AllObjects())
            if (includeInactive || g->activeInHierarchy())
                for (T* t : g->GetComponents<T>()) out.push_back(t);
        return out;
    }
    static std::vector<GameObject*> AllObjects();

private:
    friend class World;
    friend class Transform;
    GameObject() = default;
    static GameObject* CreateInternal(const std::string& name, Transform* parent, std::unique_ptr<Transform> t);
    void Attach(std::unique_ptr<Component> c);
    bool RefreshActiveInHierarchy() const;
    // Any change of an active flag or a parent moves the epoch on; each object keeps its
    // activeInHierarchy for the epoch it was worked out in.
    static void HierarchyChanged() { ++s_HierarchyEpoch; }
    static inline uint64_t s_HierarchyEpoch = 1;
    mutable uint64_t m_ActiveEpoch = 0;
    mutable bool m_ActiveInHierarchy = false;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_Transform->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> m_Components;
    Transform* m_Transform = nullptr;
    bool m_ActiveSelf = true;
    int m_Layer = 0;
    std::string m_Tag = "Untagged";
    int m_Scene = 0;  // scene handle of the root's scene
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

// Layers by name: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
struct LayerMask {
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static int GetMask(const std::string& name) {
        int l = NameToLayer(name);
        return l < 0 ? 0 : (1 << l);
    }
};

}  // namespace Engine
