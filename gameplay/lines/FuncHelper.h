#pragma once
// The finger input of the game: was the finger pressed this frame or is it held, outside any
// UI element; how far it moved on the screen during the last physics step; and world/screen
// conversions through the game camera. One instance lives from the first scene on.
#include <optional>

#include "platform/engine.h"

namespace Engine {
class Camera;
}

class FuncHelper : public Engine::Component {
public:
    static FuncHelper* Instance() { return _instance.get(); }

    Engine::Ref<Engine::Camera> _cam;

    // The game camera: the scene's main camera when none is kept (or the kept one is gone).
    Engine::Camera* Camera();
    Engine::Vector3 SwipeScreenDelta() const { return _swipeScreenDelta; }
    bool EnableFinger() const { return _enableFinger; }
    void SetEnableFinger(bool on) { _enableFinger = on; }
    float PixelPerUnit() const { return _pixelPerUnit; }
    float CameraWidth() const { return _cameraWidth; }

    bool FingerDownThisFrame();
    bool FingerHoldThisFrame();
    bool FingerUpThisFrame();
    bool IsPointerOverUIObject();
    Engine::Vector3 WorldToScreenPoint(Engine::Vector3 worldPos);
    Engine::Vector3 ScreenToWorldPoint(float z);

    // The pointer movement since the last physics step; updates the remembered position.
    Engine::Vector3 GetScreenSwipeDelta();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The switch; written directly by the screens that must not be drawn through.
    bool _enableFinger = false;

private:
    static inline Engine::Ref<FuncHelper> _instance;
    std::optional<Engine::Vector3> _lastScreenPos;
    Engine::Vector3 _swipeScreenDelta{};
    float _pixelPerUnit = 0.0f;
    float _cameraWidth = 0.0f;
};
