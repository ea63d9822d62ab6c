#pragma once
// Fits an orthographic camera to the device's screen, by a fixed world height or by the
// reference world width (every device then sees the same width, taller ones more height).
#include "platform/engine.h"
#include "platform/render/Camera.h"

class CameraResolutionAdaptDevices : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> cam;
    bool fixedWidth = false;
    bool fixedHeight = false;
    Engine::Vector2 standardScreen{1080, 1920};
    float standardOrthographicSize = 9.6f;
    float widthScreen = 0.0f;
    float hightScreen = 0.0f;
    float pixelPerUnitWorld = 0.0f;

    float WidthScreen() const { return widthScreen; }
    float HightScreen() const { return hightScreen; }
    float PixelPerUnitWorld() const { return pixelPerUnitWorld; }
    float LeftView() const { return transform()->position().x - widthScreen / 2.0f; }
    void SetLeftView(float x);
    float RightView() const { return transform()->position().x + widthScreen / 2.0f; }
    void SetRightView(float x);

    void Awake() override;

    // Puts the fit on the object of a camera whose scene is laid out for `standardScreen` at
    // the camera's authored orthographic size: on screens taller than that it keeps the
    // authored width (taller ones see more height), on wider ones the authored height (wider
    // ones see more width), so the whole layout stays in view either way.
    static CameraResolutionAdaptDevices* FitWholeView(Engine::Camera* camera);
};
