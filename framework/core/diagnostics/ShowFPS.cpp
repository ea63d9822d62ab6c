/*
 * Keeps a persistent overlay object and two samplers. fpsInGame starts with the overlay and feeds
 * the number on screen, while fpsGameplay is replaced at each OnBeginDraw, so its highest and
 * lowest count from that call. Both run as coroutines of the overlay, and the static queries fall
 * back to defaults while their source is missing.
 */
#include "framework/core/diagnostics/ShowFPS.h"

#include "platform/format.h"

namespace {
Engine::Ref<ShowFPS>& Instance() {
    static Engine::Ref<ShowFPS> instance;
    // A static initializer runs once, so repeated calls add a single reset hook.
    static const bool resetHooked = [] {
        Engine::Runtime::AddResetHook([] {
            instance = nullptr;
            ShowFPS::fpsGameplay.reset();
            ShowFPS::counterInGame.reset();
        });
        return true;
    }();
    (void)resetHooked;
    return instance;
}
}  // namespace

std::shared_ptr<FPSDevide> ShowFPS::fpsGameplay;
std::shared_ptr<FPSCounter> ShowFPS::counterInGame;

ShowFPS* ShowFPS::instance() { return Instance().get(); }

void ShowFPS::DisplayFPS() {
    Engine::GameObject* go = Engine::GameObject::Create("Show FPS");
    Instance() = go->AddComponent<ShowFPS>();
    Engine::Object::DontDestroyOnLoad(go);
}

void ShowFPS::Start() {
    fpsInGame = std::make_shared<FPSDevide>();
    auto sampler = fpsInGame;
    // The sampler is passed as a parameter because the coroutine frame keeps its own copy, which
    // holds the sampler alive even if the member is replaced. A capture would live in the
    // temporary lambda and be gone after the first suspension.
    StartCoroutine([](std::shared_ptr<FPSDevide> s) -> Engine::Routine { co_await s->GetFPS(); }(sampler));
}

void ShowFPS::OnGUI() {
    if (!Engine::Application::isDevelopmentBuild() || !fpsInGame) return;
    currentFPS = fpsInGame->fps;
    Engine::GUIStyle style;
    style.fontStyle = Engine::FontStyle::Bold;
    style.fontSize = 24;
    style.textColor = Engine::Color(1, 0, 0, 1);
    Engine::GUI::Label({40, 40, 200, 40}, Engine::Format("{0}", currentFPS), style);
}

void ShowFPS::OnDestroy() {
    // Only the registered overlay clears the reference, so the end of another one leaves it in
    // place.
    if (Instance().get() == this) Instance() = nullptr;
}

void ShowFPS::OnBeginDraw() {
    counterInGame = std::make_shared<FPSCounter>();
    fpsGameplay = std::make_shared<FPSDevide>();
    // Without an overlay no coroutine is started here, and the new sampler stays at its initial
    // highest of 0 and lowest of 1000.
    if (ShowFPS* owner = instance()) {
        auto sampler = fpsGameplay;
        owner->StartCoroutine([](std::shared_ptr<FPSDevide> s) -> Engine::Routine { co_await s->GetFPS(); }(sampler));
    }
}

float ShowFPS::PlayTimeSec() { return counterInGame ? counterInGame->GetTime() : 0.0f; }
int ShowFPS::LowestFps() { return fpsGameplay ? fpsGameplay->LowestFps() : 1000; }
int ShowFPS::HighestFps() { return fpsGameplay ? fpsGameplay->HighestFps() : 0; }
int ShowFPS::CurrentFPS() { return instance() ? instance()->currentFPS : 0; }
