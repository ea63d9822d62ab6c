#pragma once
// The headless launch the benchmarks time: an empty engine on SDL's headless devices, the game
// registered at level 1 and started the way the start-up starts it, run until the gameplay
// screen's first step is ready for the finger (a screen opened above it at launch, such as the
// order's chat box, may still be showing). False when it never gets there within a minute of
// frames. The caller shuts the runtime down.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameScenes.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine.h"
#include "platform/ui/UiKit.h"

// A scratch folder of this process's own under the temporary folder, so that two benchmark runs
// at once never clear each other's data.
inline std::filesystem::path BenchTempDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

inline bool LaunchToFirstPlayableFrame(const std::filesystem::path& dataDir,
                                       const std::function<void()>& beforeStart = {}) {
    Engine::RuntimeOptions options;
    options.dataDir = dataDir.string();
    std::filesystem::remove_all(dataDir);
    Engine::Runtime::Init(options,
                          std::make_unique<Engine::HeadlessBackend>(Engine::SdlHeadlessDevicesWithScreenshots()));
    Engine::UiKit::Install();
    App::GameOptions game;
    game.level = 1;
    App::RegisterGame(game);
    if (beforeStart) beforeStart();
    App::StartGame(game);
    return Engine::Runtime::RunUntil(
        [] {
            auto* g = Engine::GameObject::FindObjectOfType<GameplayController>();
            return g && g->LinkCmBehavior().Current() != nullptr;
        },
        60 * 60);
}

// Times one launch per iteration, the shut-down left out.
inline void TimeLaunches(benchmark::State& state, const std::filesystem::path& dataDir,
                         const std::function<void()>& beforeStart = {}) {
    for (auto _ : state) {
        const bool playable = LaunchToFirstPlayableFrame(dataDir, beforeStart);
        state.PauseTiming();
        Engine::Runtime::Shutdown();
        if (!playable) {
            state.SkipWithError("the gameplay screen never got ready");
            break;
        }
        state.ResumeTiming();
    }
}
