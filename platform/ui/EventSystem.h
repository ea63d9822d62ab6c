#pragma once
// Delivers the finger (pointer 0) to the UI: a press goes to the topmost graphic under it that
// takes clicks (by canvas sorting order, then hierarchy order) and up its parents to the first
// handler; releasing over the same handler clicks it; moving more than pixelDragThreshold
// pixels while pressed starts a drag. Only the current event system (the one enabled last)
// processes the finger, once at the start of each frame.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventData.h"

namespace Engine {

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static EventSystem* current();
    static void SetCurrent(EventSystem* es);

    // Is the pointer over a graphic of an active canvas that takes clicks?
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every hit under the event's position, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    GameObject* currentSelectedGameObject() const { return m_Selected.get(); }
    void SetSelectedGameObject(GameObject* go);
    bool alreadySelecting() const { return m_Selecting; }

    // One frame of pointer handling (the UI kit calls this at the start of every frame).
    void Process();
    const PointerEventData& pointer() const { return m_Pointer; }

private:
    PointerEventData m_Pointer;
    bool m_Down = false;
    Ref<GameObject> m_Selected;
    bool m_Selecting = false;
};

// A component on the event system's object standing for the standalone (mouse and touch)
// input module; the event system processes the finger itself.
class StandaloneInputModule : public Component {};

}  // namespace Engine
