/*
 * Builds scene objects, hands them to World to own, and keeps their cached active state in step
 * with the hierarchy. Each object's cache is stamped with one global epoch, so a single flag
 * change makes all of them stale at once and the next query works the answer out again through the
 * parents. Lookups walk World's list, passing over null slots and objects already due for
 * destruction.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace Engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateInternal(name, parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInternal(const std::string& name, Transform* parent, std::unique_ptr<Transform> t) {
    std::unique_ptr<GameObject> go(new GameObject());
    // The raw pointer outlives both moves below, because they hand over ownership without
    // relocating the object.
    GameObject* raw = go.get();
    raw->m_Name = name;
    raw->m_Transform = t.get();
    t->m_GameObject = raw;
    t->m_Hooks = 0;  // a transform is never started, so never gets per-frame hooks
    raw->m_Components.push_back(std::move(t));
    raw->m_Scene = World::TargetSceneForNewObject();
    World::AddObject(std::move(go));
    if (parent) {
        raw->m_Transform->SetParent(parent, false);
        // The layer is copied once, at creation; a later SetLayer on the parent does not reach the
        // child.
        raw->m_Layer = parent->gameObject()->layer();
    }
    return raw;
}

GameObject::~GameObject() = default;

bool GameObject::RefreshActiveInHierarchy() const {
    const Transform* p = m_Transform->parent();
    // The parent answers from its own cache when that is current, so the climb ends at the first
    // fresh ancestor.
    m_ActiveInHierarchy = m_ActiveSelf && (!p || p->gameObject()->activeInHierarchy());
    m_ActiveEpoch = s_HierarchyEpoch;
    return m_ActiveInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    // Under an inactive parent the effective state is false either way, so only the flag and the
    // epoch change and World is not told.
    const bool parentActive = !m_Transform->parent() || m_Transform->parent()->gameObject()->activeInHierarchy();
    if (!active && parentActive) {
        // Hooks see the hierarchy while it is still active.
        World::ActivationChanged(this, false);
        m_ActiveSelf = false;
        HierarchyChanged();
        return;
    }
    m_ActiveSelf = active;
    HierarchyChanged();
    // Activation runs in the opposite order to deactivation: flag and epoch move first, so code
    // reached from World already reads this object as active.
    if (active && parentActive) World::ActivationChanged(this, true);
}

Scene GameObject::scene() const {
    Scene s;
    s.handle = m_Scene;
    return s;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before World learns of the component, so its gameObject() works from then
    // on.
    raw->m_GameObject = this;
    m_Components.push_back(std::move(c));
    World::StructureChanged();
    World::ComponentAdded(raw);
}

GameObject* GameObject::Find(const std::string& name) {
    for (auto& g : World::Objects())
        if (g && !g->IsDestroyRequested() && g->activeInHierarchy() && g->name() == name) return g.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::AllObjects() {
    std::vector<GameObject*> out;
    out.reserve(World::Objects().size());
    for (auto& g : World::Objects())
        if (g && !g->IsDestroyRequested()) out.push_back(g.get());
    return out;
}

int LayerMask::NameToLayer(const std::string& name) {
    static const char* names[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    for (int i = 0; i < 6; ++i)
        if (name == names[i] && *names[i]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    static const char* names[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return layer >= 0 && layer < 6 ? names[layer] : "";
}

}  // namespace Engine
