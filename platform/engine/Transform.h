#pragma once
// Position, rotation and scale in a parent-child hierarchy. Rotation is kept as Euler angles in
// degrees; world composition uses the z angle (the game is 2D), x and y are kept as given.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    Transform* parent() const { return m_Parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_Children; }
    // Direct child by name, or a path "a/b/c".
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return m_LocalEuler; }
    void SetLocalEulerAngles(Vector3 e);
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);
    Vector3 lossyScale() const;

    Vector3 right() const;
    Vector3 up() const;
    void Translate(Vector3 delta);  // in world space
    void Rotate(Vector3 eulerDelta);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;

    // Changes of the local values bump this counter (used by caches such as UI layout).
    uint64_t version() const { return m_Version; }

protected:
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    void Touch();
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition{};
    Vector3 m_LocalEuler{};
    Vector3 m_LocalScale{1, 1, 1};
    uint64_t m_Version = 0;
};

}  // namespace Engine
