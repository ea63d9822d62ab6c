// One headless gameplay frame, simulation and software render, while the built-in player
// paints a segment of the first stage; and the PNG of such a frame, as the headless game saves
// its screenshots. Anchors in the same run: the frame drawn by SDL's software renderer (the
// renderer the software path used before), and the PNG deflated by stb's own compressor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LaunchBench.h"
#include "app/GameScenes.h"
#include "framework/screens/Manager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine.h"
#include "platform/render/RenderKit.h"
#include "platform/ui/UiKit.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace Engine;

namespace {

CmFollowFinger* PaintingStep() {
    auto* game = dynamic_cast<GameplayController*>(Zarn::View::Manager::TopController());
    if (!game) return nullptr;
    auto* step = dynamic_cast<CmFollowFinger*>(game->LinkCmBehavior().Current());
    return step && step->State() == CmFollowFinger::CmState::Painting ? step : nullptr;
}

std::filesystem::path TempDir() { return std::filesystem::temp_directory_path() / "gamescreen_bench"; }

// The game on stage 1, with the player's stroke under way; false when it never got there.
bool StartPainting() {
    RuntimeOptions options;
    options.dataDir = TempDir().string();
    Runtime::Init(options, std::make_unique<HeadlessBackend>(SdlHeadlessDevicesWithScreenshots()));
    UiKit::Install();
    App::GameOptions game;
    game.level = 1;
    game.autoplay = true;
    App::RegisterGame(game);
    App::StartGame(game);
    if (!Runtime::RunUntil([] { return PaintingStep() != nullptr; }, 60 * 60)) {
        Runtime::Shutdown();
        return false;
    }
    Runtime::RunFrames(20);
    return true;
}

enum Render { kNone = 0, kSoftware = 1, kSdlSoftware = 2 };

void BM_GameplayFramePainting(benchmark::State& state) {
    const auto render = static_cast<Render>(state.range(0));
    if (!StartPainting()) {
        state.SkipWithError("the player never reached a segment");
        return;
    }
    if (render == kSdlSoftware) RenderKit::SetDevice(CreateSdlOffscreenDevice(Screen::width(), Screen::height()));
    RenderKit::SetEnabled(render != kNone);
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
    RenderKit::SetDevice(nullptr);
    Runtime::Shutdown();
}

// Argument 0: PNG as the game writes it; 1: the same rows deflated by stb's own compressor.
void BM_ScreenshotPng(benchmark::State& state) {
    if (!StartPainting()) {
        state.SkipWithError("the player never reached a segment");
        return;
    }
    auto frame = RenderKit::Capture();
    const std::string file = (TempDir() / "shot.png").string();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(frame->SavePng(file));
        } else {
            const int w = frame->width(), h = frame->height();
            std::vector<unsigned char> rows(static_cast<size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y)
                std::memcpy(&rows[static_cast<size_t>(h - 1 - y) * w * 4],
                            &frame->GetPixels32()[static_cast<size_t>(y) * w], static_cast<size_t>(w) * 4);
            benchmark::DoNotOptimize(stbi_write_png(file.c_str(), w, h, 4, rows.data(), w * 4));
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    Runtime::Shutdown();
}

// From an empty engine to the first frame where the gameplay screen's first step is ready to take
// the finger, headless, without the built-in player. Argument 1 is the anchor: every stage
// template loaded too, as the launch did before stages were prepared on first use.
void BM_LaunchToFirstPlayableFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    TimeLaunches(state, TempDir() / "launch", [&] {
        if (state.range(0) == 1)
            for (int n = 1; n <= 45; ++n)
                benchmark::DoNotOptimize(Resources::Load<Prefab>("StagePrefabs/Stage_" + std::to_string(n)));
    });
}

}  // namespace

BENCHMARK(BM_LaunchToFirstPlayableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Argument 1: simulation and render; 0: simulation alone; 2: simulation and SDL's software renderer.
BENCHMARK(BM_GameplayFramePainting)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ScreenshotPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
