#include "gameplay/view/CameraResolutionAdaptDevices.h"

using namespace Engine;

void CameraResolutionAdaptDevices::Awake() {
    if (!cam) cam = Camera::main();
    if (fixedHeight && fixedWidth) {
        Debug::LogError("The screen is only fixed by 1 dimension, hight will be taken by default");
        fixedWidth = false;
    }
    Camera* camera = cam.get();
    if (!camera) return;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (fixedHeight) {
        hightScreen = 2.0f * camera->orthographicSize;
        pixelPerUnitWorld = static_cast<float>(Screen::height() / 2) / camera->orthographicSize;
        widthScreen = w / pixelPerUnitWorld;
    } else if (fixedWidth) {
        widthScreen = standardScreen.x / (standardScreen.y * 0.5f / standardOrthographicSize);
        pixelPerUnitWorld = w / widthScreen;
        hightScreen = h / pixelPerUnitWorld;
        camera->orthographicSize = hightScreen / 2.0f;
    }
}

CameraResolutionAdaptDevices* CameraResolutionAdaptDevices::FitWholeView(Camera* camera) {
    auto* fit = camera->gameObject()->AddComponent<CameraResolutionAdaptDevices>();
    fit->cam = camera;
    fit->standardOrthographicSize = camera->orthographicSize;
    // Taller than the reference, compared without rounding: w / h < sx / sy.
    const double w = Screen::width(), h = Screen::height();
    const bool taller = w * fit->standardScreen.y < h * fit->standardScreen.x;
    fit->fixedWidth = taller;
    fit->fixedHeight = !taller;
    // Outside a scene build the creation hook has already run, before the fields were set.
    // The fit gives the same answer when it runs again, so it simply runs now as well.
    fit->Awake();
    return fit;
}

void CameraResolutionAdaptDevices::SetLeftView(float x) {
    Vector3 p = transform()->position();
    transform()->SetPosition({x + widthScreen / 2.0f, p.y, p.z});
}

void CameraResolutionAdaptDevices::SetRightView(float x) {
    Vector3 p = transform()->position();
    transform()->SetPosition({x - widthScreen / 2.0f, p.y, p.z});
}
