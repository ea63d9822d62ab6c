#pragma once
// A transform with a rectangle laid out inside its parent's rectangle: anchors (fractions of
// the parent's rectangle), a pivot (fraction of its own), the anchored position of the pivot
// relative to the anchors' reference point, and the size beyond the anchors' span.
// The local position follows: it is the anchors' reference point plus the anchored position,
// and setting the local position directly moves the anchored position with it.
#include "platform/engine/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return m_AnchorMin; }
    Vector2 anchorMax() const { return m_AnchorMax; }
    Vector2 pivot() const { return m_Pivot; }
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    Vector2 sizeDelta() const { return m_SizeDelta; }
    Vector2 offsetMin() const {
        return m_AnchoredPosition - Vector2{m_SizeDelta.x * m_Pivot.x, m_SizeDelta.y * m_Pivot.y};
    }
    Vector2 offsetMax() const {
        return m_AnchoredPosition + Vector2{m_SizeDelta.x * (1 - m_Pivot.x), m_SizeDelta.y * (1 - m_Pivot.y)};
    }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent (anchors 0..1, zero offsets).
    void StretchToParent();

    // The rectangle in this transform's local space (the pivot at the origin).
    Rect rect() const;
    // The rectangle of the parent (zero size without a parent rectangle).
    Rect parentRect() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Re-applies the layout of this rectangle's children (after its size changed).
    void ApplyChildren();

    // A new UI-layer object with a rectangle under `parent`: `size` at `position` from the
    // parent's centre, or stretched over the parent when `size` is zero.
    static RectTransform* CreateChild(const std::string& name, Transform* parent, Vector2 position, Vector2 size);

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    Vector2 AnchorReference() const;
    void Apply();
    void ApplyAll() {
        Apply();
        ApplyChildren();
    }
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0, 0};
    Vector2 m_SizeDelta{100, 100};
    Vector3 m_AppliedLocal{0, 0, 0};
    bool m_Applying = false;
};

}  // namespace Engine
