/*
 * Turns each frame's pointer state into handler calls on UI components and keeps track of the
 * selected object. Process works on m_Pointer, which carries the press target, drag target and
 * click eligibility from the press frame to the release frame. Targets are found by raycasting and
 * then climbing the parents with HandlerOf, while Execute makes the calls. All instances share
 * g_Current, which follows enabling and disabling.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UiKit.h"

namespace Engine {

namespace {
Ref<EventSystem> g_Current;

// Calls `fn` on every active handler of type T on `go`; true when there was one.
template <class T, class F>
bool Execute(GameObject* go, F&& fn) {
    // Targets are kept across frames, so the object may have died or been deactivated since it was
    // chosen.
    if (!go || !IsAlive(go) || !go->activeInHierarchy()) return false;
    bool any = false;
    for (Component* c : go->GetComponents<Component>()) {
        auto* h = dynamic_cast<T*>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        any = true;
        fn(*h);
    }
    return any;
}

// Climbs from go to the nearest object with an active, enabled handler of type T, without calling
// it. A null go gives null.
template <class T>
GameObject* HandlerOf(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (Component* c : t->gameObject()->GetComponents<Component>())
            if (dynamic_cast<T*>(c) && c->isActiveAndEnabled()) return t->gameObject();
    }
    return nullptr;
}

template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* h = HandlerOf<T>(go);
    if (h) Execute<T>(h, fn);
    return h;
}
}  // namespace

void EventSystem::Awake() { UiKit::Install(); }

void EventSystem::OnEnable() { g_Current = this; }

void EventSystem::OnDisable() {
    if (g_Current.get() != this) return;
    g_Current = nullptr;
    // There is no break, so with several enabled systems the last one found takes over; with none,
    // the current one stays null.
    for (EventSystem* e : GameObject::FindObjectsOfType<EventSystem>())
        if (e != this && e->enabled()) g_Current = e;
}

EventSystem* EventSystem::current() { return g_Current.get(); }
void EventSystem::SetCurrent(EventSystem* es) { g_Current = es; }

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const {
    results = GraphicRaycaster::RaycastAll(e.position);
}

bool EventSystem::IsPointerOverGameObject(int) const {
    Vector3 p = Input::mousePosition();
    return !GraphicRaycaster::RaycastAll({p.x, p.y}).empty();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // While a change is under way, a nested call from an OnSelect or OnDeselect handler is
    // ignored, which prevents recursion.
    if (m_Selecting || m_Selected.get() == go) return;
    m_Selecting = true;
    // The old object is told before m_Selected changes, so its handler still sees itself as the
    // selected object.
    if (GameObject* old = m_Selected.get()) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    m_Selected = go;
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    m_Selecting = false;
}

// Press, drag and release are handled in that order, so a tap that starts and ends within one
// frame still gets its down, up and click calls.
void EventSystem::Process() {
    PointerEventData& p = m_Pointer;
    Vector3 mp = Input::mousePosition();
    Vector2 pos{mp.x, mp.y};
    p.delta = pos - p.position;
    p.position = pos;
    bool pressedThisFrame = Input::GetMouseButtonDown(0);
    bool releasedThisFrame = Input::GetMouseButtonUp(0);

    if (pressedThisFrame) {
        std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(pos);
        RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
        p.used = false;
        p.dragging = false;
        p.eligibleForClick = true;
        // The finger may land far from where it was last seen; that jump must not count as
        // movement.
        p.delta = {0, 0};
        p.pressPosition = pos;
        p.pointerPressRaycast = top;
        p.pointerCurrentRaycastResult = top;
        p.pointerCurrentRaycast = top.gameObject;
        p.pressEventCamera = top.eventCamera;
        // A press on anything but the selected object ends the selection.
        if (HandlerOf<ISelectHandler>(top.gameObject) != m_Selected.get()) SetSelectedGameObject(nullptr);
        GameObject* pressed =
            ExecuteHierarchy<IPointerDownHandler>(top.gameObject, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        // An object that handles only clicks still has to hold the press, or the release would
        // have nothing to compare with.
        if (!pressed) pressed = HandlerOf<IPointerClickHandler>(top.gameObject);
        p.pointerPress = pressed;
        // The drag target is looked up separately, so a press can belong to a child while a parent
        // receives the drag.
        p.pointerDrag = HandlerOf<IDragHandler>(top.gameObject);
        if (GameObject* d = p.pointerDrag.get())
            Execute<IInitializePotentialDragHandler>(
                d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
        m_Down = true;
    }

    // The release frame is included, so movement that arrives together with the release can still
    // start or continue a drag.
    if (m_Down && (Input::GetMouseButton(0) || releasedThisFrame)) {
        GameObject* drag = p.pointerDrag.get();
        if (drag && !p.dragging) {
            float t = static_cast<float>(pixelDragThreshold);
            // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 8) gives
            // 100 >= 100 and starts the drag.
            if ((pos - p.pressPosition).sqrMagnitude() >= t * t) {
                Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
                p.dragging = true;
                // Dragging something other than what took the press cancels the press.
                if (GameObject* pressed = p.pointerPress.get(); pressed && pressed != drag) {
                    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                    p.eligibleForClick = false;
                    p.pointerPress = nullptr;
                }
            }
        }
        // The frame that begins a drag also delivers its first OnDrag if the pointer moved in that
        // frame.
        if (drag && p.dragging && p.delta.sqrMagnitude() > 0)
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
    }

    if (releasedThisFrame && m_Down) {
        m_Down = false;
        GameObject* pressed = p.pointerPress.get();
        if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        // The raycast is repeated because the pointer or the UI may have moved since the press.
        std::vector<RaycastResult> hits = GraphicRaycaster::RaycastAll(pos);
        RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
        p.pointerCurrentRaycastResult = top;
        p.pointerCurrentRaycast = top.gameObject;
        GameObject* clickHandler = HandlerOf<IPointerClickHandler>(top.gameObject);
        // A click needs the object holding the press to be the nearest click handler under the
        // release point too. The null test matters because two nulls would compare equal.
        if (pressed && pressed == clickHandler && p.eligibleForClick) {
            p.clickCount = 1;
            p.clickTime = Time::unscaledTime();
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
        }
        if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        // Cleared only after all handlers have run, so they can still read the press and drag
        // state.
        p.pointerPress = nullptr;
        p.pointerDrag = nullptr;
        p.dragging = false;
        p.eligibleForClick = false;
    }
}

}  // namespace Engine
