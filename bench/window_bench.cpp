// The game in a window, from an empty engine to the first frame where the gameplay screen takes
// the finger, as BM_LaunchToFirstPlayableFrame in gamescreen_bench does headless: the window
// opened, every frame drawn and shown at the frame cap. Argument 1 is the anchor in the same
// run: the same launch headless (frames as fast as they come, nothing drawn). The window case
// also reports cap_ms, the least its frames can take at 60 frames per second.
//
// Needs a display (run it under xvfb-run); with none, or with SDL on its dummy video driver,
// the window case is skipped: a window that shows nothing would give no honest figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "LaunchBench.h"
#include "app/GameScenes.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine.h"
#include "platform/ui/UiKit.h"

using namespace Engine;

namespace {

// A display is named and SDL's video opens it with a real driver. SDL's video is shut again, so
// that every window below pays its own start, as a launch does.
bool RealDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(wayland && *wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool real = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

void BM_WindowLaunchToFirstPlayableFrame(benchmark::State& state) {
    const bool window = state.range(0) == 0;
    if (window && !RealDisplay()) {
        state.SkipWithError("no display to open a window on (run under xvfb-run)");
        return;
    }
    Debug::SetEcho(false);
    int frames = 0, runs = 0;
    for (auto _ : state) {
        RuntimeOptions options;
        options.dataDir = BenchTempDir("window_bench").string();
        std::filesystem::remove_all(options.dataDir);
        std::unique_ptr<Backend> backend;
        if (window) {
            backend = SdlBackend::Create({});
            if (!backend) {
                state.SkipWithError("the window did not open");
                break;
            }
        } else {
            backend = std::make_unique<HeadlessBackend>(SdlHeadlessDevicesWithScreenshots());
        }
        options.headless = !window;
        Runtime::Init(options, std::move(backend));
        UiKit::Install();
        App::GameOptions game;
        game.level = 1;
        App::RegisterGame(game);
        App::StartGame(game);
        const bool playable = Runtime::RunUntil(
            [] {
                // The client's chat bubble may sit above the gameplay screen; the finger still draws.
                auto* g = GameObject::FindObjectOfType<GameplayController>();
                return g && g->LinkCmBehavior().Current() != nullptr;
            },
            60 * 60);
        state.PauseTiming();
        frames += Time::frameCount();
        ++runs;
        Runtime::Shutdown();
        if (!playable) {
            state.SkipWithError("the gameplay screen never took the finger");
            break;
        }
        state.ResumeTiming();
    }
    if (runs > 0) {
        state.counters["frames"] = static_cast<double>(frames) / runs;
        // The least those frames take at the window's cap of 60 per second.
        if (window) state.counters["cap_ms"] = 1000.0 * frames / runs / 60.0;
    }
}

}  // namespace

BENCHMARK(BM_WindowLaunchToFirstPlayableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
