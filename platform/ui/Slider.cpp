/*
 * Keeps a number within limits, turns it into anchor positions for a fill and a handle, and turns
 * finger positions back into that number. Changes from setters, new limits or a drag go through
 * Set, which clamps, stores, re-places the visuals and then raises the event if asked to. A drag
 * runs through UpdateDrag, SetNormalizedValue, SetValue and Set, so it notifies just like a direct
 * call.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    v = Mathf::Clamp(v, m_Min, m_Max);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    m_Min = v;
    // Pushes the old value through the new limit: with a maximum of 10 and a value of 3, raising
    // the minimum to 5 stores 5 and raises the event.
    Set(m_Value, true);
}
void Slider::SetMaxValue(float v) {
    m_Max = v;
    Set(m_Value, true);
}

void Slider::Set(float v, bool notify) {
    float n = ClampValue(v);
    // An unchanged value raises no event, yet the visuals are redone because a new limit can move
    // the normalized position.
    if (n == m_Value) {
        UpdateVisuals();
        return;
    }
    // Stored before the event, so a listener that reads value() sees the new number.
    m_Value = n;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(n);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (m_Max == m_Min) return 0;
    return Mathf::InverseLerp(m_Min, m_Max, m_Value);
}
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_Min, m_Max, v)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vector2 v, float x) {
        if (axis == 0)
            v.x = x;
        else
            v.y = x;
        return v;
    };
    // Anchors are fractions of the parent, so at 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
    // reversed; the other axis keeps its anchors.
    if (RectTransform* f = fillRect.get()) {
        Vector2 lo = f->anchorMin(), hi = f->anchorMax();
        if (reversed) {
            lo = setAxis(lo, 1 - n);
            hi = setAxis(hi, 1);
        } else {
            lo = setAxis(lo, 0);
            hi = setAxis(hi, n);
        }
        f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1 - n : n;
        h->SetAnchors(setAxis(h->anchorMin(), at), setAxis(h->anchorMax(), at));
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the value runs along: the handle's or the fill's container, else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = dynamic_cast<RectTransform*>(transform());
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera, local)) return;
    Rect r = area->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // Subtracting the rectangle's origin measures from its edge: with r.x -100, width 200 and
    // local.x -50, t is 0.25. Clamping holds the end value once the finger leaves the area.
    float t = Mathf::Clamp01(((vertical ? local.y - r.y : local.x - r.x)) / size);
    SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace Engine
