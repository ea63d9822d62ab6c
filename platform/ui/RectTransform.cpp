/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position.
 * Setters that can change the rectangle go through ApplyAll, which writes the local position and
 * then walks down the children, whose layout depends on this rectangle. A direct move of the
 * transform goes the other way: OnTransformChanged derives the anchored position from it. Nothing
 * caches the rectangle; rect() works it out up the parent chain on each call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace Engine {

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    // With anchors 0 to 1 in a parent 200 wide, a size delta of -20 gives a width of 180; with
    // equal anchors the size delta is the whole size.
    Vector2 size{m_SizeDelta.x + (m_AnchorMax.x - m_AnchorMin.x) * pr.width,
                 m_SizeDelta.y + (m_AnchorMax.y - m_AnchorMin.y) * pr.height};
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    // The pivot also picks the point between the anchors: anchors 0 to 1 and pivot 0.25 in a
    // parent spanning -100 to 100 give -50.
    float ax = m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x;
    float ay = m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::Apply() {
    Vector2 ref = AnchorReference();
    Vector3 lp{ref.x + m_AnchoredPosition.x, ref.y + m_AnchoredPosition.y, localPosition().z};
    // Recorded even when nothing moves, because OnTransformChanged compares against it to tell an
    // outside move from a turn or scale.
    m_AppliedLocal = lp;
    if (lp == localPosition()) return;
    m_Applying = true;
    SetLocalPosition(lp);
    m_Applying = false;
}

// A child that is a plain Transform ends the walk on its branch.
void RectTransform::ApplyChildren() {
    for (Transform* c : children())
        if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->ApplyAll();
}

void RectTransform::OnTransformChanged() {
    if (m_Applying) return;
    Vector3 lp = localPosition();
    // Only a moved local position changes the anchored one (turns and scales leave it exact).
    if (lp.x == m_AppliedLocal.x && lp.y == m_AppliedLocal.y) {
        m_AppliedLocal.z = lp.z;
        return;
    }
    Vector2 ref = AnchorReference();
    m_AnchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    m_AppliedLocal = lp;
}

void RectTransform::OnParentChanged() {
    // The parent's rectangle may differ in size, and so may ours.
    m_AppliedLocal = localPosition();
    // The local position is kept across the change, and the anchored position is derived anew
    // against the new parent.
    Vector2 ref = AnchorReference();
    m_AnchoredPosition = {m_AppliedLocal.x - ref.x, m_AppliedLocal.y - ref.y};
    ApplyChildren();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    m_AnchorMin = v;
    ApplyAll();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    m_AnchorMax = v;
    ApplyAll();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
    ApplyAll();
}
void RectTransform::SetPivot(Vector2 v) {
    m_Pivot = v;
    ApplyAll();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    m_AnchoredPosition = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    m_SizeDelta = v;
    ApplyAll();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    m_SizeDelta -= d;
    // Moves the pivot so that the upper-right corner stays put: with pivot 0.5 and d.x = 10 the
    // width loses 10 and the pivot shifts by 5.
    m_AnchoredPosition += Vector2{d.x * (1 - m_Pivot.x), d.y * (1 - m_Pivot.y)};
    ApplyAll();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    m_SizeDelta += d;
    m_AnchoredPosition += Vector2{d.x * m_Pivot.x, d.y * m_Pivot.y};
    ApplyAll();
}

// Solves rect() for the size delta: a width of 300 over anchors 0 to 1 in a parent 200 wide stores
// 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = parentRect();
    if (axis == Axis::Horizontal)
        m_SizeDelta.x = size - (m_AnchorMax.x - m_AnchorMin.x) * pr.width;
    else
        m_SizeDelta.y = size - (m_AnchorMax.y - m_AnchorMin.y) * pr.height;
    ApplyAll();
}

void RectTransform::StretchToParent() {
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_SizeDelta = {0, 0};
    m_AnchoredPosition = {0, 0};
    ApplyAll();
}

void RectTransform::GetWorldCorners(Vector3 (&c)[4]) const {
    Rect r = rect();
    c[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    c[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    c[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    c[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

RectTransform* RectTransform::CreateChild(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* rect = static_cast<RectTransform*>(go->transform());
    // A zero size ignores `position`.
    if (size == Vector2{}) {
        rect->StretchToParent();
    } else {
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
    }
    return rect;
}

}  // namespace Engine
