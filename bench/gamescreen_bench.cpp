// One headless gameplay frame, simulation and software render, while the built-in player
// paints a segment of the first stage.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GameScenes.h"
#include "framework/screens/Manager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine.h"
#include "platform/render/RenderKit.h"
#include "platform/ui/UiKit.h"

using namespace Engine;

namespace {

CmFollowFinger* PaintingStep() {
    auto* game = dynamic_cast<GameplayController*>(Zarn::View::Manager::TopController());
    if (!game) return nullptr;
    auto* step = dynamic_cast<CmFollowFinger*>(game->LinkCmBehavior().Current());
    return step && step->State() == CmFollowFinger::CmState::Painting ? step : nullptr;
}

void BM_GameplayFramePainting(benchmark::State& state) {
    const bool render = state.range(0) != 0;
    RuntimeOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "gamescreen_bench").string();
    Runtime::Init(options, std::make_unique<HeadlessBackend>(SdlHeadlessDevicesWithScreenshots()));
    UiKit::Install();
    App::GameOptions game;
    game.level = 1;
    game.autoplay = true;
    App::RegisterGame(game);
    App::StartGame(game);
    if (!Runtime::RunUntil([] { return PaintingStep() != nullptr; }, 60 * 60)) {
        state.SkipWithError("the player never reached a segment");
        Runtime::Shutdown();
        return;
    }
    Runtime::RunFrames(20);  // the stroke is under way
    RenderKit::SetEnabled(render);
    int frames = 0;
    for (auto _ : state) {
        // Start each run from a fresh segment when the last one was finished.
        if (!PaintingStep()) {
            state.PauseTiming();
            Runtime::RunUntil([] { return PaintingStep() != nullptr; }, 60 * 60);
            state.ResumeTiming();
        }
        Runtime::RunFrames(1);
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    RenderKit::SetEnabled(false);
    Runtime::Shutdown();
}

}  // namespace

// Argument 1: simulation and render; 0: simulation alone.
BENCHMARK(BM_GameplayFramePainting)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(200);
