#pragma once
// A value between minValue and maxValue shown by a fill rectangle and a handle; pressing or
// dragging on it sets the value under the finger. Changes raise onValueChanged.
#include "platform/engine/Action.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Action<float> onValueChanged;

    void Awake() override;
    void OnEnable() override;

    float minValue() const { return m_Min; }
    float maxValue() const { return m_Max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float value() const { return m_Value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.used = false; }

    // Re-places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& e);
    float m_Min = 0, m_Max = 1, m_Value = 0;
};

}  // namespace Engine
