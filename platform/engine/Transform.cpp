/*
 * Stores each transform's local position, angles and scale, and works out world values on request
 * by walking the parent links up to the root. No world value is cached, so a read costs time in
 * proportion to depth and reflects ancestor changes at once. World setters convert their input to
 * local values through the parent, and writes end in Touch, which counts the change and notifies
 * the subclass. SetParent also keeps the object's scene and its activation hooks in step with the
 * new place in the hierarchy.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
// 2D affine: world = R(z) * S * local + T, composed up the hierarchy.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
    float tx = 0, ty = 0, tz = 0, sz = 1;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * sz + tz}; }
    Vector3 ApplyDir(Vector3 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y, p.z * sz}; }
    // The result applies inner first and this second, so the parent stands on the left and the
    // child on the right.
    Affine Then(const Affine& inner) const {  // this * inner
        Affine r;
        r.a = a * inner.a + c * inner.b;
        r.b = b * inner.a + d * inner.b;
        r.c = a * inner.c + c * inner.d;
        r.d = b * inner.c + d * inner.d;
        Vector3 t = Apply({inner.tx, inner.ty, inner.tz});
        r.tx = t.x;
        r.ty = t.y;
        r.tz = t.z;
        r.sz = sz * inner.sz;
        return r;
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        Affine r;
        // A zero x or y scale makes the determinant 0; the tiny value avoids dividing by zero, but
        // the result is then no true inverse.
        if (det == 0) det = 1e-12f;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        r.sz = sz != 0 ? 1 / sz : 0;
        r.tz = -tz * r.sz;
        return r;
    }
};

Affine Local(const Transform& t) {
    float rad = t.localEulerAngles().z * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vector3 s = t.localScale();
    Affine m;
    // At 90 degrees with scale (2, 1) this gives a = 0, b = 2, c = -1, d = 0, so local (1, 0)
    // lands at (0, 2) before the position is added.
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    Vector3 p = t.localPosition();
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    m.sz = s.z;
    return m;
}

Affine WorldOf(const Transform* t) {
    Affine m = Local(*t);
    for (const Transform* p = t->parent(); p; p = p->parent()) m = Local(*p).Then(m);
    return m;
}

// The sum is neither wrapped to 360 nor affected by scale.
float WorldAngle(const Transform* t) {
    float z = 0;
    for (; t; t = t->parent()) z += t->localEulerAngles().z;
    return z;
}
}  // namespace

// Descendants are not touched although their world values change too, so a cache of world values
// must also watch the ancestors' versions.
void Transform::Touch() {
    ++m_Version;
    OnTransformChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values depend on the old parent chain, so they are read before the link changes.
    Vector3 wp = position();
    float wa = WorldAngle(this);
    Vector3 ws = lossyScale();
    if (m_Parent) {
        auto& ch = m_Parent->m_Children;
        ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    }
    const bool wasActive = gameObject()->activeInHierarchy();
    m_Parent = parent;
    GameObject::HierarchyChanged();
    if (parent) {
        parent->m_Children.push_back(this);
        World::MoveToScene(gameObject(), parent->gameObject()->m_Scene);
    } else {
        World::MoveToScene(gameObject(), World::TargetSceneForNewObject());
    }
    if (worldPositionStays) {
        float pa = parent ? WorldAngle(parent) : 0;
        // A world angle of 90 under a parent at 30 becomes local 60. Scale is divided per axis,
        // giving 0 where the parent's is 0.
        m_LocalEuler.z = wa - pa;
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        m_LocalScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
        SetPosition(wp);
    }
    Touch();
    OnParentChanged();
    const bool nowActive = gameObject()->activeInHierarchy();
    // Runs last because it can call component hooks, which should find the links and local values
    // already settled.
    if (wasActive != nowActive) World::ActivationChanged(gameObject(), nowActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? m_Children[static_cast<size_t>(index)] : nullptr;
}

// For "a/b" it takes the first child named a, then looks for b under that one only; a later
// sibling also named a is not tried.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->m_Children)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    auto& ch = m_Parent->m_Children;
    return static_cast<int>(std::find(ch.begin(), ch.end(), this) - ch.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& ch = m_Parent->m_Children;
    ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    // The transform is already out of the list, so the index counts the others: moving A to 2 in
    // A, B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(ch.size()));
    ch.insert(ch.begin() + index, this);
    m_Parent->Touch();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == other) return true;
    return false;
}

void Transform::SetLocalPosition(Vector3 p) {
    m_LocalPosition = p;
    Touch();
}
void Transform::SetLocalEulerAngles(Vector3 e) {
    m_LocalEuler = e;
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    m_LocalScale = s;
    Touch();
}

Vector3 Transform::position() const {
    if (!m_Parent) return m_LocalPosition;
    return WorldOf(m_Parent).Apply(m_LocalPosition);
}

void Transform::SetPosition(Vector3 p) {
    m_LocalPosition = m_Parent ? WorldOf(m_Parent).Inverse().Apply(p) : p;
    Touch();
}

Vector3 Transform::eulerAngles() const {
    // fmod keeps the sign, so -90 stays -90 here and the next line turns it into 270.
    float z = std::fmod(WorldAngle(this), 360.0f);
    if (z < 0) z += 360.0f;
    return {m_LocalEuler.x, m_LocalEuler.y, z};
}

void Transform::SetEulerAngles(Vector3 e) {
    float pa = m_Parent ? WorldAngle(m_Parent) : 0;
    m_LocalEuler = {e.x, e.y, e.z - pa};
    Touch();
}

// Multiplies scales axis by axis and ignores rotation, so it can differ from the matrix scale when
// a rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 s = m_LocalScale;
    for (const Transform* p = m_Parent; p; p = p->m_Parent) s = Vector3::Scale(s, p->m_LocalScale);
    return s;
}

Vector3 Transform::right() const {
    float r = WorldAngle(this) * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r), 0};
}
Vector3 Transform::up() const {
    float r = WorldAngle(this) * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r), 0};
}

void Transform::Translate(Vector3 d) { SetPosition(position() + d); }
void Transform::Rotate(Vector3 e) { SetLocalEulerAngles(m_LocalEuler + e); }

Vector3 Transform::TransformPoint(Vector3 local) const { return WorldOf(this).Apply(local); }
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return WorldOf(this).Inverse().Apply(world); }
// Only the rotation applies, so the vector keeps its length whatever the scale, unlike
// TransformPoint.
Vector3 Transform::TransformDirection(Vector3 local) const {
    float r = WorldAngle(this) * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y, local.z};
}

}  // namespace Engine
