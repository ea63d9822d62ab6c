#pragma once
// The engine on an SDL2 window: a portrait window (540 x 960 by default) showing the
// 1080 x 1920 screen scaled, the mouse or a finger as pointer 0, Escape (or the Android back
// key) as the back key, focus and minimising as focus and pause notifications, closing the
// window as quit. Frames last the measured real time, capped at the target frame rate.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Runtime.h"

namespace Engine {

class SdlBackend : public Backend {
public:
    struct Options {
        int windowWidth = 540;
        int windowHeight = 960;
        std::string title = "Line Color";
    };

    // A display is named (DISPLAY or WAYLAND_DISPLAY) and SDL's video starts on it.
    static bool DisplayAvailable();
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

    SDL_Window* window() const { return m_Window; }
    // Window pixel coordinates (origin top-left) to screen pixels (origin bottom-left).
    Vector2 WindowToScreen(float x, float y) const;

private:
    SdlBackend() = default;
    SDL_Window* m_Window = nullptr;
    uint64_t m_LastCounter = 0;
    uint64_t m_FrameStart = 0;
    bool m_Minimized = false;
    bool m_FingerDown = false;
};

}  // namespace Engine
