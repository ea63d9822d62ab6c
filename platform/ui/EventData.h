#pragma once
// What the event system tells UI components about the finger, and the interfaces through
// which components receive it. A press goes to the first object, from the topmost hit upwards
// through its parents, that handles it; so do clicks and drags.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Engine {

class GameObject;
class Camera;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    class Graphic* graphic = nullptr;
    class Canvas* canvas = nullptr;
    Camera* eventCamera = nullptr;  // null for overlay canvases
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // draw position; higher draws later (on top)
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object being dragged
    Ref<GameObject> pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    RaycastResult pointerCurrentRaycastResult;
    Camera* pressEventCamera = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace Engine
