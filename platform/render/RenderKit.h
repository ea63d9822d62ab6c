#pragma once
// The renderer hooked into the frame.
//
// In the render phase, when drawing is on (or a screenshot was asked for): cameras draw by
// depth; each clears as its flags say, then draws the renderers its culling mask sees and the
// layers drawn with it (the UI's canvases), by sorting order (at equal order world renderers
// first, farther ones first); the overlay layers follow in the order given.
//
// Headless, drawing is off by default (tests stay fast) and the backend's off-screen device of
// the screen's size is made on first use; a window backend hands its own device in and turns
// drawing on.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/GraphicsDevice.h"

namespace Engine {

class Camera;
class RenderBatch;

class RenderKit {
public:
    // Something a kit above draws with the scene: with `camera` at `sortingOrder`, or, without a
    // camera, as an overlay after every camera. `viewport` is the camera's pixel rectangle.
    struct DrawLayer {
        Camera* camera = nullptr;
        int sortingOrder = 0;
        std::function<void(RenderBatch& batch, std::optional<Rect> viewport)> draw;
    };
    // Called as each drawing starts, adding this frame's layers (overlays in drawing order).
    using DrawHook = std::function<void(std::vector<DrawLayer>& out, int targetHeight)>;
    static void AddDrawHook(DrawHook hook);

    // Registers the frame hooks and the texture and sprite loaders; safe to call again. The
    // kit's components call it when created.
    static void Install();

    static void SetDevice(std::unique_ptr<GraphicsDevice> device);
    // The device in use (null until one is given or first needed headless).
    static GraphicsDevice* device();
    static void SetEnabled(bool drawEveryFrame);
    static bool enabled();

    // Draws the current scene into the device now.
    static bool RenderFrame();
    // Draws now and answers the frame's pixels (null without a device).
    static std::shared_ptr<Texture2D> Capture();
    // Saves the frame being rendered this frame as PNG (drawn even when drawing is off).
    static void RequestScreenshot(const std::string& file);
    // Draws now and saves the pixels as PNG.
    static bool SaveScreenshot(const std::string& file);
    static int lastDrawCalls();
};

}  // namespace Engine
