#pragma once
// An orthographic camera looking along +z from its transform's position. It sees
// 2 x orthographicSize world units of height across its pixel rectangle, and the width that
// the aspect ratio gives. Cameras draw in order of depth, lowest first.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderBatch.h"

namespace Engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    bool orthographic = true;  // the only projection drawn
    float depth = 0.0f;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    int cullingMask = -1;   // bit per layer
    Rect rect{0, 0, 1, 1};  // normalised viewport
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    void Awake() override;

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    // Enabled cameras on active objects, in draw order (depth, then creation).
    static std::vector<Camera*> allCameras();

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // x, y in screen pixels (origin bottom-left); z the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // x, y screen pixels; z the distance in front of the camera of the answered point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    bool IsLayerVisible(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    // World x, y to screen pixels (x, y of WorldToScreenPoint).
    Affine2D WorldToScreen() const;
};

}  // namespace Engine
