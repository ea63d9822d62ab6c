#pragma once
// The root of a UI tree. A root canvas in screen space covers the screen: as an overlay it is
// laid out in screen pixels and drawn after every camera; with a camera it is placed in front
// of that camera (planeDistance) and drawn by it, sorted with the camera's renderers; without
// a camera it draws as an overlay. A world-space canvas keeps its own rectangle and transform.
// A nested canvas draws inline with its parent canvas unless it overrides the sorting.
// Clicks reach a canvas's graphics only when the canvas or a canvas above it carries a
// GraphicRaycaster.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/RenderBatch.h"

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    float planeDistance = 100.0f;

    void Awake() override;
    void OnEnable() override;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order it draws at: its own for a root or an overriding canvas, else its parent's.
    int renderOrder() const;
    // The canvas that decides this one's place in the draw order (itself, when root or overriding).
    Canvas* sortingCanvas() const;
    // Canvas units per screen pixel of the root (from the CanvasScaler when present, else 1).
    float scaleFactor() const;
    // The canvas rectangle in screen pixels.
    Rect pixelRect() const;
    RectTransform* rectTransform() const;

    // The camera that shows it and that clicks on it go through (null: overlay).
    Camera* eventCamera() const;
    // Draws as an overlay (after every camera).
    bool isOverlay() const;
    // Canvas-space world x, y -> screen pixels for drawing through `camera` (the overlay map
    // when camera is null); empty when nothing can be mapped.
    std::optional<Affine2D> WorldToScreen(const Camera* camera) const;

    // Places a root screen-space canvas over the screen or in front of its camera.
    void Refresh();
    static void RefreshAll();
};

}  // namespace Engine
