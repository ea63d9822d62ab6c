/*
 * Turns each frame's list of input events into pointer and key state that the getters read until
 * the next BeginFrame. Held state carries over between frames, while the down and up flags are
 * cleared at the start of each. All of it is shared by the whole process, and touches are derived
 * from the same pointer state as the mouse.
 */
#include "platform/engine/Input.h"

#include <set>

namespace Engine {

bool Input::multiTouchEnabled = false;

namespace {
bool g_Down = false, g_Held = false, g_Up = false;
Vector2 g_Pos, g_PrevPos;
std::set<KeyCode> g_KeysDown, g_KeysHeld, g_KeysUp;
}  // namespace

void Input::BeginFrame(const std::vector<InputEvent>& events) {
    g_Down = g_Up = false;
    g_KeysDown.clear();
    g_KeysUp.clear();
    // Taken before the events, so a frame's delta covers all its moves: from x 100, moves to 110
    // and then 130 give 30.
    g_PrevPos = g_Pos;
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                g_Pos = e.position;
                // A second PointerDown without a release between them moves the pointer but is no
                // new press.
                if (!g_Held) g_Down = true;
                g_Held = true;
                break;
            case InputEvent::Kind::PointerMove: g_Pos = e.position; break;
            case InputEvent::Kind::PointerUp:
                g_Pos = e.position;
                if (g_Held) g_Up = true;
                g_Held = false;
                break;
            case InputEvent::Kind::KeyDown:
                if (!g_KeysHeld.count(e.key)) g_KeysDown.insert(e.key);
                g_KeysHeld.insert(e.key);
                break;
            case InputEvent::Kind::KeyUp:
                // erase returns 0 for a key that was not held, so a stray release reports nothing.
                if (g_KeysHeld.erase(e.key)) g_KeysUp.insert(e.key);
                break;
            default: break;
        }
    }
}

bool Input::GetMouseButtonDown(int b) { return b == 0 && g_Down; }
// A press and release within one frame leave g_Held false; g_Down still makes the button count as
// held for that frame.
bool Input::GetMouseButton(int b) { return b == 0 && (g_Held || g_Down); }
bool Input::GetMouseButtonUp(int b) { return b == 0 && g_Up; }
Vector3 Input::mousePosition() { return {g_Pos.x, g_Pos.y, 0}; }
bool Input::GetKeyDown(KeyCode k) { return g_KeysDown.count(k) > 0; }
bool Input::GetKey(KeyCode k) { return g_KeysHeld.count(k) > 0 || g_KeysDown.count(k) > 0; }
bool Input::GetKeyUp(KeyCode k) { return g_KeysUp.count(k) > 0; }
// The key stays in g_KeysHeld, so GetKey keeps answering true while it is down.
void Input::ConsumeKeyDown(KeyCode k) { g_KeysDown.erase(k); }

int Input::touchCount() { return (g_Held || g_Down || g_Up) ? 1 : 0; }

Touch Input::GetTouch(int) {
    Touch t;
    t.position = g_Pos;
    t.deltaPosition = g_Pos - g_PrevPos;
    if (g_Down)
        t.phase = TouchPhase::Began;
    else if (g_Up)
        t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.sqrMagnitude() > 0)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

// Held input is dropped without an up flag.
void Input::Reset() {
    g_Down = g_Held = g_Up = false;
    g_Pos = g_PrevPos = {};
    g_KeysDown.clear();
    g_KeysHeld.clear();
    g_KeysUp.clear();
}

}  // namespace Engine
