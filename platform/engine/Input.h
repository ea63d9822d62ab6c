#pragma once
// One finger (mouse or touch) as pointer 0 and a few keys; flags hold for the whole frame.
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    U = 117,
    F1 = 282,
    F2,
    F3,
    F4
};

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What a backend reports between two frames.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Pause,
        Resume,
        FocusLost,
        FocusGained,
        Quit
    };
    Kind kind = Kind::PointerMove;
    Vector2 position;  // pixels, origin bottom-left, for pointer events
    KeyCode key = KeyCode::None;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The key's press of this frame is taken (by what is drawn above the game): GetKeyDown
    // answers false for the rest of the frame.
    static void ConsumeKeyDown(KeyCode key);
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled;

    // Applies one frame's events (the runtime calls this at the start of each frame).
    static void BeginFrame(const std::vector<InputEvent>& events);
    static void Reset();
};

}  // namespace Engine
