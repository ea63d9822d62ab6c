/*
 * Runs the game in an SDL window: it turns SDL events into engine input, keeps a software-drawn
 * buffer the size of the window's pixels and copies that buffer to the screen. Create makes the
 * window, then the optional renderer, then the render target. NextFrameDelta refits the target and
 * notes the frame's start, which Present later paces against. RenderKit owns the graphics device,
 * so this code holds a plain pointer and compares it with RenderKit's current device before
 * relying on it.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/backend/TerminationSignals.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderKit.h"
#include "platform/render/SoftwareGraphicsDevice.h"
#include "platform/ui/TextInput.h"

namespace Engine {

namespace {
// A variable set to an empty string counts as not set.
bool Named(const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
}

// Under X11, SDL may back a window's surface with a GL texture, which under llvmpipe costs more
// than the drawing; the surface is a shared-memory image instead, unless the environment's
// SDL_FRAMEBUFFER_ACCELERATION says otherwise.
void PreferPlainWindowSurface() { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT); }

// A renderer only when SDL_RENDER_DRIVER names one (to compare the drivers): without it the frame
// goes straight to the window's surface, one conversion per pixel and no renderer at all.
bool RendererNamed() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return named && *named;
}

// RGBA bytes (the buffer's words, red lowest) to the window surface's XRGB or ARGB words.
inline uint32_t SwapRedBlue(uint32_t w) { return (w & 0xFF00FF00u) | ((w & 0xFFu) << 16) | ((w >> 16) & 0xFFu); }

// CPU time of the whole process, with all its threads added up; only the difference between two
// readings is of use.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Keys without a case become None, which PollEvents drops.
KeyCode KeyOf(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_u: return KeyCode::U;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        default: return KeyCode::None;
    }
}
}  // namespace

bool SdlBackend::DisplayAvailable() {
    // This test comes before the static below, so a call made without either variable does not
    // settle the answer for later calls.
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) return false;
    // Started once: the window that follows uses the same start (opening the display and its
    // input method is a good part of a window's launch).
    static const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return started;
}

// The first display's usable height less 48, never below zero: 1040 gives 992. A 0 also stands for
// a failed video start or a failed query.
int SdlBackend::UsableDisplayHeight() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    SDL_Rect r{};
    return SDL_GetDisplayUsableBounds(0, &r) == 0 ? std::max(0, r.h - 48) : 0;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& o) {
    // Has to come before the window's surface is first asked for, as SDL looks at the hint when it
    // makes one.
    PreferPlainWindowSurface();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SDL: video: ") + SDL_GetError());
        return nullptr;
    }
    // Owned from here on, so each early return below runs the destructor, which frees what exists
    // so far and gives the subsystems back.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->m_Window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                   o.windowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->m_Window) {
        Debug::LogError(std::string("SDL: window: ") + SDL_GetError());
        return nullptr;
    }
    b->m_Uncapped = o.uncapped;
    // SDL reads this hint while creating a renderer, so it is set first.
    if (o.uncapped) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (RendererNamed()) {
        b->m_Renderer = SDL_CreateRenderer(b->m_Window, -1, 0);
        if (!b->m_Renderer) {
            Debug::LogError(std::string("SDL: renderer: ") + SDL_GetError());
            return nullptr;
        }
    }
    RenderKit::Install();
    if (!b->FitTarget()) return nullptr;
    // Drawing is switched on only once FitTarget has given RenderKit a device.
    RenderKit::SetEnabled(true);
    SDL_StartTextInput();
    // Both clocks start after the setup, so the time spent opening the window is not part of the
    // first delta.
    b->m_LastCounter = SDL_GetPerformanceCounter();
    b->m_FrameStart = b->m_LastCounter;
    return b;
}

SdlBackend::~SdlBackend() {
    // A device that someone else has installed since is left in place.
    if (m_Device && RenderKit::device() == m_Device) RenderKit::SetDevice(nullptr);
    RenderKit::SetEnabled(false);
    // The texture belongs to the renderer and the renderer draws to the window, so they go in that
    // order.
    if (m_Frame) SDL_DestroyTexture(m_Frame);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Makes the device match two sizes: the window's in pixels and the Screen's in the game's own
// units. When neither has changed and the device is still installed it returns early, which keeps
// the call cheap enough for every frame. False means there is no surface or texture to show frames
// on.
bool SdlBackend::FitTarget() {
    int pw = 0, ph = 0;
    if (m_Renderer) {
        if (SDL_GetRendererOutputSize(m_Renderer, &pw, &ph) != 0) pw = ph = 0;
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(m_Window)) {
        pw = surface->w;
        ph = surface->h;
    } else {
        Debug::LogError(std::string("SDL: window surface: ") + SDL_GetError());
        return false;
    }
    // Window units can be coarser than pixels on a high-density display, so this size is only the
    // fallback. The floor of 1 keeps a zero size from reaching the texture and the device.
    if (pw <= 0 || ph <= 0) SDL_GetWindowSize(m_Window, &pw, &ph);
    pw = std::max(1, pw);
    ph = std::max(1, ph);
    const int sw = Screen::width(), sh = Screen::height();
    if (m_Device && RenderKit::device() == m_Device && pw == m_PixelW && ph == m_PixelH && sw == m_ScreenW &&
        sh == m_ScreenH)
        return true;
    // The texture depends on the pixel size alone; when just the Screen size changes it is kept
    // and only the device is replaced.
    if (m_Frame && (pw != m_PixelW || ph != m_PixelH)) {
        SDL_DestroyTexture(m_Frame);
        m_Frame = nullptr;
    }
    if (m_Renderer && !m_Frame) {
        m_Frame = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, pw, ph);
        if (!m_Frame) {
            Debug::LogError(std::string("SDL: frame texture: ") + SDL_GetError());
            return false;
        }
        // The frame covers everything, so its alpha must not blend it with what was there before.
        SDL_SetTextureBlendMode(m_Frame, SDL_BLENDMODE_NONE);
    }
    auto device = std::make_unique<SoftwareGraphicsDevice>(sw, sh, pw, ph, true);
    // Taken before the move below, which leaves `device` empty.
    m_Device = device.get();
    RenderKit::SetDevice(std::move(device));
    m_ScreenW = sw;
    m_ScreenH = sh;
    m_PixelW = pw;
    m_PixelH = ph;
    return true;
}

std::unique_ptr<AudioDevice> SdlBackend::CreateAudioDevice() { return CreateSdlAudioDevice(); }
std::unique_ptr<GraphicsDevice> SdlBackend::CreateOffscreenDevice(int width, int height) {
    return CreateSoftwareGraphicsDevice(width, height);
}
TextRasterizer* SdlBackend::textRasterizer() { return SdlTextRasterizer(); }

bool SdlBackend::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Debug::LogWarning(std::string("SDL_OpenURL: ") + SDL_GetError());
    return false;
}

// Seconds since the previous call, with no upper limit: after a stall of 3 s it returns 3.
double SdlBackend::NextFrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - m_LastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_LastCounter = now;
    m_FrameStart = now;
    // On the surface path, a window resized after this point fails Show's size check, and that
    // frame is skipped.
    FitTarget();
    return dt;
}

// Scales window units to Screen units and flips y, as the Screen counts from the bottom. In a
// 400x300 window with an 800x600 Screen, (100, 50) becomes (200, 500).
Vector2 SdlBackend::WindowToScreen(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(m_Window, &w, &h);
    float sx = static_cast<float>(Screen::width()) / static_cast<float>(w > 0 ? w : 1);
    float sy = static_cast<float>(Screen::height()) / static_cast<float>(h > 0 ? h : 1);
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    auto pointer = [&](InputEvent::Kind kind, Vector2 p) {
        InputEvent ev;
        ev.kind = kind;
        ev.position = p;
        out.push_back(ev);
    };
    auto simple = [&](InputEvent::Kind kind, KeyCode key = KeyCode::None) {
        InputEvent ev;
        ev.kind = kind;
        ev.key = key;
        out.push_back(ev);
    };
    // The flag is never cleared, so each poll after the signal reports a quit again.
    if (TerminationRequested()) simple(InputEvent::Kind::Quit);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: simple(InputEvent::Kind::Quit); break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. They are
                // dropped here and in the two cases below, or a touch would arrive twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(InputEvent::Kind::PointerDown,
                            WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    pointer(InputEvent::Kind::PointerUp,
                            WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    pointer(InputEvent::Kind::PointerMove,
                            WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            // On an 800x600 Screen, a touch at (0.5, 0.25) lands on (400, 450), with y counted
            // from the bottom as in WindowToScreen.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch coordinates are fractions of the window.
                Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                          (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
                if (e.type == SDL_FINGERDOWN && !m_FingerDown) {
                    m_FingerDown = true;
                    pointer(InputEvent::Kind::PointerDown, p);
                } else if (e.type == SDL_FINGERUP && m_FingerDown) {
                    m_FingerDown = false;
                    pointer(InputEvent::Kind::PointerUp, p);
                } else if (e.type == SDL_FINGERMOTION && m_FingerDown) {
                    pointer(InputEvent::Kind::PointerMove, p);
                }
                break;
            }
            case SDL_KEYDOWN:
                // Repeats from a held key are dropped, except for Backspace.
                if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE)
                    if (KeyCode k = KeyOf(e.key.keysym); k != KeyCode::None) {
                        // SDL sends no key-up between repeats, so one is made up to turn each
                        // repeat into a fresh press: Down, Up, Down, Up, Down, then the real Up.
                        if (e.key.repeat) simple(InputEvent::Kind::KeyUp, k);
                        simple(InputEvent::Kind::KeyDown, k);
                    }
                break;
            case SDL_KEYUP:
                if (KeyCode k = KeyOf(e.key.keysym); k != KeyCode::None) simple(InputEvent::Kind::KeyUp, k);
                break;
            // Typed text goes to TextInput and not into `out`; it comes as UTF-8 with the keyboard
            // layout already applied, which key codes lack.
            case SDL_TEXTINPUT: TextInput::Push(e.text.text); break;
            case SDL_APP_WILLENTERBACKGROUND: simple(InputEvent::Kind::Pause); break;
            case SDL_APP_DIDENTERFOREGROUND: simple(InputEvent::Kind::Resume); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: simple(InputEvent::Kind::FocusLost); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: simple(InputEvent::Kind::FocusGained); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag pairs the events: one Pause per minimise, and a Resume only
                        // after one. SHOWN and MAXIMIZED also arrive for windows that were never
                        // minimised.
                        if (!m_Minimized) simple(InputEvent::Kind::Pause);
                        m_Minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (m_Minimized) simple(InputEvent::Kind::Resume);
                        m_Minimized = false;
                        break;
                    // When the last window closes SDL sends SDL_QUIT as well, so `out` may receive
                    // two quits.
                    case SDL_WINDOWEVENT_CLOSE: simple(InputEvent::Kind::Quit); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

void SdlBackend::Present() {
    // The cast holds because m_Device is set only by FitTarget, which makes this type. The
    // comparison comes first because RenderKit may have replaced the device, leaving the pointer
    // stale.
    if (m_Device && RenderKit::device() == m_Device) Show(static_cast<SoftwareGraphicsDevice&>(*m_Device));
    const uint64_t now = SDL_GetPerformanceCounter();
    // The first frame only sets the starting point for FrameReport, so the cost of launching stays
    // out of its averages.
    if (m_Presented++ == 0) {
        m_FirstPresent = now;
        m_FirstCpu = ProcessCpuSeconds();
    }
    m_LastPresent = now;
    m_LastCpu = ProcessCpuSeconds();
    if (m_Uncapped) return;
    int fps = Application::targetFrameRate();
    if (fps <= 0) fps = 60;
    // Sleep to the end of the frame's share of the second.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // At 60 frames per second the share is 16.7 ms; if 6 ms have gone since NextFrameDelta, this
    // sleeps about 10.7 ms. A frame that overran does not sleep, and the next ones do not make up
    // for it.
    const double left = 1.0 / fps - static_cast<double>(now - m_FrameStart) / freq;
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void SdlBackend::Show(const SoftwareGraphicsDevice& frame) {
    // The buffer keeps the bottom row first; textures and surfaces want the top row first.
    const Color32* src = frame.pixels().data();
    // With 600 rows, y 0 reads buffer row 599 and y 599 reads row 0.
    auto row = [&](int y) { return src + static_cast<size_t>(m_PixelH - 1 - y) * m_PixelW; };
    if (m_Renderer) {
        void* dst = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(m_Frame, nullptr, &dst, &pitch) == 0) {
            // Copied row by row, both to flip the picture and because the texture's pitch may be
            // wider than a row of pixels.
            for (int y = 0; y < m_PixelH; ++y)
                std::memcpy(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch, row(y),
                            static_cast<size_t>(m_PixelW) * sizeof(Color32));
            SDL_UnlockTexture(m_Frame);
        }
        SDL_RenderCopy(m_Renderer, m_Frame, nullptr, nullptr);
        SDL_RenderPresent(m_Renderer);
        return;
    }
    // Asked for on each frame, since a resize makes the earlier surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
    if (!surface || surface->w != m_PixelW || surface->h != m_PixelH) return;  // resized: the next frame fits
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const uint32_t format = surface->format->format;
    // Both formats are 32-bit words with blue lowest, so swapping two bytes per pixel is enough;
    // other formats take SDL's general converter.
    const bool swap = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    for (int y = 0; y < m_PixelH; ++y) {
        auto* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        if (swap) {
            const auto* in = reinterpret_cast<const uint32_t*>(row(y));
            auto* out = reinterpret_cast<uint32_t*>(dst);
            // 0xFF332211 (red 0x11, blue 0x33) becomes 0xFF112233.
            for (int x = 0; x < m_PixelW; ++x) out[x] = SwapRedBlue(in[x]);
        } else {
            SDL_ConvertPixels(m_PixelW, 1, SDL_PIXELFORMAT_RGBA32, row(y), m_PixelW * 4, format, dst, surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(m_Window);
}

// Averages over the time between the first and last Present. For 121 frames over 2 s with 0.6 s of
// CPU, it reports 120 frames, 60.0 per second and 5.00 ms each.
std::string SdlBackend::FrameReport() const {
    SDL_RendererInfo info{};
    const char* driver = !m_Renderer                                   ? "none (the window's surface)"
                         : SDL_GetRendererInfo(m_Renderer, &info) == 0 ? info.name
                                                                       : "unknown";
    const int frames = m_Presented - 1;  // intervals between the first and the last frame shown
    const double seconds =
        static_cast<double>(m_LastPresent - m_FirstPresent) / static_cast<double>(SDL_GetPerformanceFrequency());
    char text[256];
    // Keeps both divisions below from a zero divisor; `frames` is -1 when nothing was presented.
    if (frames <= 0 || seconds <= 0) {
        std::snprintf(text, sizeof text, "renderer %s: fewer than two frames shown", driver);
    } else {
        std::snprintf(text, sizeof text,
                      "renderer %s, %dx%d pixels: %d frames in %.2f s, %.1f frames per second, %.2f ms of CPU per "
                      "frame (all threads)",
                      driver, m_PixelW, m_PixelH, frames, seconds, frames / seconds,
                      1000.0 * (m_LastCpu - m_FirstCpu) / frames);
    }
    return text;
}

}  // namespace Engine
