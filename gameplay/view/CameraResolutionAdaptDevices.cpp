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

void CameraResolutionAdaptDevices::SetLeftView(float x) {
    Vector3 p = transform()->position();
    transform()->SetPosition({x + widthScreen / 2.0f, p.y, p.z});
}

void CameraResolutionAdaptDevices::SetRightView(float x) {
    Vector3 p = transform()->position();
    transform()->SetPosition({x - widthScreen / 2.0f, p.y, p.z});
}
