#pragma once
// The engine on an SDL2 window: a portrait window (540 x 960 by default) showing the
// 1080 x 1920 screen scaled, the mouse or a finger as pointer 0, Escape (or the Android back
// key) as the back key, focus and minimising as focus and pause notifications, closing the
// window as quit. Frames last the measured real time, capped at the target frame rate (or not
// capped at all, for measuring).
//
// The frame is drawn by our software rasteriser straight into a buffer of the window's pixel size
// and copied into the window's surface; when SDL_RENDER_DRIVER names an SDL renderer, it is shown
// through that renderer instead, with one streaming-texture upload per frame.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/render/SoftwareGraphicsDevice.h"

namespace Engine {

class SdlBackend : public Backend {
public:
    struct Options {
        int windowWidth = 540;
        int windowHeight = 960;
        std::string title = "Line Color";
        // No frame cap and no vertical sync: frames as fast as they come (see FrameReport).
        bool uncapped = false;
    };

    // A display is named (DISPLAY or WAYLAND_DISPLAY) and SDL's video starts on it (and stays
    // started, for the window).
    static bool DisplayAvailable();
    // The height a window's face may take on the first display, leaving room for its title bar
    // (0 when unknown). Video stays started for the window that follows.
    static int UsableDisplayHeight();
    // Opens the window and hands its renderer to the render kit; null (logged) on failure.
    static std::unique_ptr<SdlBackend> Create(const Options& options);
    ~SdlBackend() override;

    double NextFrameDelta() override;
    void PollEvents(std::vector<InputEvent>& out) override;
    void Present() override;
    bool headless() const override { return false; }
    std::unique_ptr<AudioDevice> CreateAudioDevice() override;
    std::unique_ptr<GraphicsDevice> CreateOffscreenDevice(int width, int height) override;
    TextRasterizer* textRasterizer() override;
    bool OpenURL(const std::string& url) override;

    SDL_Window* window() const { return m_Window; }
    // Window pixel coordinates (origin top-left) to screen pixels (origin bottom-left).
    Vector2 WindowToScreen(float x, float y) const;
    // The frames shown so far: renderer, frames per second and process CPU time per frame.
    std::string FrameReport() const;

private:
    SdlBackend() = default;
    // Makes the drawing buffer match the screen and the window's pixel size.
    bool FitTarget();
    void Show(const SoftwareGraphicsDevice& frame);

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Frame = nullptr;
    GraphicsDevice* m_Device = nullptr;  // owned by the render kit
    int m_ScreenW = 0, m_ScreenH = 0, m_PixelW = 0, m_PixelH = 0;
    bool m_Uncapped = false;
    uint64_t m_LastCounter = 0;
    uint64_t m_FrameStart = 0;
    int m_Presented = 0;
    uint64_t m_FirstPresent = 0, m_LastPresent = 0;
    double m_FirstCpu = 0, m_LastCpu = 0;
    bool m_Minimized = false;
    bool m_FingerDown = false;
};

}  // namespace Engine
