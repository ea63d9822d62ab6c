/*
 * Answers finger and coordinate questions for the gameplay code from the mouse input, the event
 * system and a cached camera. Awake claims the single instance and registers the paint surfaces'
 * screen conversion; FixedUpdate then samples the swipe once per physics step. Finger queries
 * answer false while `_enableFinger` is off.
 */
#include "gameplay/lines/FuncHelper.h"

#include <limits>

#include "platform/paint/PaintManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventSystem.h"

using namespace Engine;

void FuncHelper::Awake() {
    // A second instance removes itself, and OnDestroy leaves the first one registered.
    if (_instance && _instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    if (Engine::Camera* cam = Camera(); cam && cam->orthographicSize != 0.0f) {
        // The orthographic size is half the view height: 1920 pixels at size 10.95 give 960 /
        // 10.95, about 87.7 pixels per unit.
        _pixelPerUnit = static_cast<float>(Screen::height() / 2) / cam->orthographicSize;
        _cameraWidth = static_cast<float>(Screen::width()) / _pixelPerUnit;
    } else {
        Debug::LogWarning("FuncHelper: no main camera at creation; pixel per unit left at 0");
    }
    Object::DontDestroyOnLoad(gameObject());
    // Paint surfaces address screen positions through the game camera.
    PaintManager::SetDefaultScreenToWorld([](Vector2 screen) {
        // Looked up on each call and not captured, so the converter stays valid after this
        // component is gone.
        FuncHelper* self = FuncHelper::Instance();
        Engine::Camera* cam = self ? self->Camera() : nullptr;
        // Without a camera the point lies nowhere on any surface.
        constexpr float far = std::numeric_limits<float>::infinity();
        return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{far, far, 0};
    });
}

void FuncHelper::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

Engine::Camera* FuncHelper::Camera() {
    // A camera lost with its scene is replaced here by the current main one.
    if (!_cam) _cam = Engine::Camera::main();
    return _cam.get();
}

bool FuncHelper::FingerDownThisFrame() {
    return _enableFinger && Input::GetMouseButtonDown(0) && !IsPointerOverUIObject();
}

bool FuncHelper::FingerHoldThisFrame() { return _enableFinger && Input::GetMouseButton(0) && !IsPointerOverUIObject(); }

// Unlike the other two, a release over a UI element still counts.
bool FuncHelper::FingerUpThisFrame() { return _enableFinger && Input::GetMouseButtonUp(0); }

bool FuncHelper::IsPointerOverUIObject() {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    PointerEventData data;
    Vector3 m = Input::mousePosition();
    data.position = {m.x, m.y};
    std::vector<RaycastResult> results;
    es->RaycastAll(data, results);
    return !results.empty();
}

Vector3 FuncHelper::WorldToScreenPoint(Vector3 worldPos) {
    Engine::Camera* cam = Camera();
    return cam ? cam->WorldToScreenPoint(worldPos) : Vector3{};
}

Vector3 FuncHelper::ScreenToWorldPoint(float z) {
    Engine::Camera* cam = Camera();
    if (!cam) return {};
    Vector3 w = cam->ScreenToWorldPoint(Input::mousePosition());
    w.z = z;
    return w;
}

Vector3 FuncHelper::GetScreenSwipeDelta() {
    if (!_enableFinger) return {};
    Vector3 now = Input::mousePosition();
    Vector3 delta{};
    // The first held step gives zero, as there is no earlier position. The release step still
    // reports the last movement, then the position is forgotten so the next touch does not jump.
    if (_lastScreenPos) delta = Vector3(now.x - _lastScreenPos->x, now.y - _lastScreenPos->y, 0);
    if (Input::GetMouseButton(0))
        _lastScreenPos = now;
    else
        _lastScreenPos.reset();
    return delta;
}

void FuncHelper::FixedUpdate() { _swipeScreenDelta = GetScreenSwipeDelta(); }
