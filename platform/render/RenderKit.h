#pragma once
// The renderer hooked into the frame, and the UI's finger handling.
//
// Each frame, at the start: screen-space canvases are placed and the current event system
// handles the finger. In the render phase, when drawing is on (or a screenshot was asked
// for): cameras draw by depth; each clears as its flags say, then draws the renderers its
// culling mask sees and the canvases drawn with it, by sorting order (at equal order world
// renderers first, farther ones first); overlay canvases follow by sorting order, then the
// immediate-mode labels.
//
// Headless, drawing is off by default (tests stay fast) and a software device of the screen's
// size is made on first use; a window backend hands its own device in and turns drawing on.
#include <memory>
#include <string>

#include "platform/render/GraphicsDevice.h"

namespace Engine {

class RenderKit {
public:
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
