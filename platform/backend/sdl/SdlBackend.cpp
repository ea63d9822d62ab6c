#include "platform/backend/sdl/SdlBackend.h"

#include <cstdlib>

#include "platform/backend/sdl/SdlDevices.h"
#include "platform/backend/sdl/SdlGraphicsDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderKit.h"
#include "platform/render/SoftwareGraphicsDevice.h"
#include "platform/ui/TextInput.h"

namespace Engine {

namespace {
bool Named(const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
}

KeyCode KeyOf(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        default: return KeyCode::None;
    }
}
}  // namespace

bool SdlBackend::DisplayAvailable() {
    if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SDL: video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->m_Window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                   o.windowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->m_Window) {
        Debug::LogError(std::string("SDL: window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(b->m_Window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(b->m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Debug::LogError(std::string("SDL: renderer: ") + SDL_GetError());
        return nullptr;
    }
    RenderKit::Install();
    RenderKit::SetDevice(std::make_unique<SdlGraphicsDevice>(r, Screen::width(), Screen::height(), true));
    RenderKit::SetEnabled(true);
    SDL_StartTextInput();
    b->m_LastCounter = SDL_GetPerformanceCounter();
    b->m_FrameStart = b->m_LastCounter;
    return b;
}

SdlBackend::~SdlBackend() {
    // The renderer belongs to the window: let the device go first.
    if (RenderKit::device() && dynamic_cast<SdlGraphicsDevice*>(RenderKit::device())) RenderKit::SetDevice(nullptr);
    RenderKit::SetEnabled(false);
    if (m_Window) SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<AudioDevice> SdlBackend::CreateAudioDevice() { return CreateSdlAudioDevice(); }
std::unique_ptr<GraphicsDevice> SdlBackend::CreateOffscreenDevice(int width, int height) {
    return CreateSoftwareGraphicsDevice(width, height);
}
TextRasterizer* SdlBackend::textRasterizer() { return SdlTextRasterizer(); }

double SdlBackend::NextFrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - m_LastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_LastCounter = now;
    m_FrameStart = now;
    return dt;
}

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
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: simple(InputEvent::Kind::Quit); break;
            case SDL_MOUSEBUTTONDOWN:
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
                if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE)
                    if (KeyCode k = KeyOf(e.key.keysym); k != KeyCode::None) {
                        if (e.key.repeat) simple(InputEvent::Kind::KeyUp, k);
                        simple(InputEvent::Kind::KeyDown, k);
                    }
                break;
            case SDL_KEYUP:
                if (KeyCode k = KeyOf(e.key.keysym); k != KeyCode::None) simple(InputEvent::Kind::KeyUp, k);
                break;
            case SDL_TEXTINPUT: TextInput::Push(e.text.text); break;
            case SDL_APP_WILLENTERBACKGROUND: simple(InputEvent::Kind::Pause); break;
            case SDL_APP_DIDENTERFOREGROUND: simple(InputEvent::Kind::Resume); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: simple(InputEvent::Kind::FocusLost); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: simple(InputEvent::Kind::FocusGained); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!m_Minimized) simple(InputEvent::Kind::Pause);
                        m_Minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (m_Minimized) simple(InputEvent::Kind::Resume);
                        m_Minimized = false;
                        break;
                    case SDL_WINDOWEVENT_CLOSE: simple(InputEvent::Kind::Quit); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

void SdlBackend::Present() {
    if (auto* dev = dynamic_cast<SdlGraphicsDevice*>(RenderKit::device())) SDL_RenderPresent(dev->renderer());
    int fps = Application::targetFrameRate();
    if (fps <= 0) fps = 60;
    double budget = 1.0 / fps;
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_FrameStart) / freq;
        if (spent >= budget) break;
        double left = budget - spent;
        if (left > 0.002) SDL_Delay(static_cast<uint32_t>((left - 0.001) * 1000.0));
    }
}

}  // namespace Engine
