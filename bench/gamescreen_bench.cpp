// One headless gameplay frame, simulation and software render, while the built-in player
// paints a segment of the first stage; and the PNG of such a frame, as the headless game saves
// its screenshots. Anchors in the same run: the frame drawn by SDL's software renderer (the
// renderer the software path used before), and the PNG deflated by stb's own compressor.
//
// The same frame's draw list, recorded once, replayed by the software device at four pixel
// sizes (the time per megapixel should stay flat) and by pixman at the screen's size; beside
// them the floor of any renderer on this machine: a clear of the screen, an SSE2 blend of a
// whole screen, and a clear plus a blend of as many pixels as the frame changes.
#include <benchmark/benchmark.h>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DrawList.h"
#include "LaunchBench.h"
#include "app/GameScenes.h"
#include "framework/screens/Manager.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine.h"
#include "platform/render/RenderKit.h"
#include "platform/render/SoftwareGraphicsDevice.h"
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

std::filesystem::path TempDir() { return BenchTempDir("gamescreen_bench"); }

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

// The draw list of a painting frame at the screen's size, recorded on first use.
struct RecordedFrame {
    std::vector<DrawListBench::Op> ops;
    int width = 0, height = 0;
    Color32 clear{};     // the colour of the frame's first clear
    double changed = 0;  // the screens of pixels that end other than that colour
};

const RecordedFrame& Recorded() {
    static const RecordedFrame frame = [] {
        RecordedFrame f;
        if (!StartPainting()) return f;
        f.width = Screen::width();
        f.height = Screen::height();
        auto recorder = std::make_unique<DrawListBench::Recorder>(CreateSoftwareGraphicsDevice(f.width, f.height));
        DrawListBench::Recorder* rec = recorder.get();
        RenderKit::SetDevice(std::move(recorder));
        RenderKit::SetEnabled(true);
        Runtime::RunFrames(2);
        f.ops = rec->ops;
        const auto pixels = rec->ReadPixels();
        for (const auto& op : f.ops)
            if (op.kind == DrawListBench::Op::Clear) {
                f.clear = Color32::From(op.color);
                break;
            }
        size_t changed = 0;
        for (const Color32& p : pixels->GetPixels32()) changed += p != f.clear;
        f.changed = static_cast<double>(changed) / static_cast<double>(pixels->GetPixels32().size());
        RenderKit::SetEnabled(false);
        RenderKit::SetDevice(nullptr);
        Runtime::Shutdown();
        return f;
    }();
    return frame;
}

void SetFrameCounters(benchmark::State& state, int pixelWidth, int pixelHeight) {
    const double mpx = static_cast<double>(pixelWidth) * pixelHeight / 1e6;
    // Seconds per megapixel (shown in milli-units).
    state.counters["s/Mpx"] =
        benchmark::Counter(mpx, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["changed_screens"] = Recorded().changed;
}

// Argument: the target's pixel height (the width follows the screen's shape).
void BM_DrawListSoftware(benchmark::State& state) {
    const RecordedFrame& f = Recorded();
    if (f.ops.empty()) {
        state.SkipWithError("the player never reached a segment");
        return;
    }
    const int ph = static_cast<int>(state.range(0)), pw = ph * f.width / f.height;
    SoftwareGraphicsDevice device(f.width, f.height, pw, ph, false);
    DrawListBench::Replay(f.ops, device);  // textures prepared before the timed frames
    for (auto _ : state) {
        DrawListBench::Replay(f.ops, device);
        benchmark::DoNotOptimize(device.pixels().data());
    }
    SetFrameCounters(state, pw, ph);
}

void BM_DrawListPixman(benchmark::State& state) {
    const RecordedFrame& f = Recorded();
    if (f.ops.empty()) {
        state.SkipWithError("the player never reached a segment");
        return;
    }
    DrawListBench::PixmanReplay replay(f.ops, f.width, f.height);
    for (auto _ : state) {
        replay.Draw();
        benchmark::DoNotOptimize(replay.pixels().data());
    }
    SetFrameCounters(state, f.width, f.height);
    state.counters["quads"] = replay.quads();
    state.counters["triangles"] = replay.triangles();
}

// Source over destination for `n` pixels of straight-alpha colour, four at a time with SSE2:
// s a / 255 + d (255 - a) / 255 per channel.
void BlendPixels(uint32_t* dst, const uint32_t* src, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    auto div255 = [](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-32639)), 7); };
    auto half = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        return _mm_add_epi16(div255(_mm_mullo_epi16(s, a)), div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i], a = s >> 24;
        uint32_t out = 0;
        for (int c = 0; c < 32; c += 8) out |= (((s >> c) & 0xFF) * a / 255 + ((d >> c) & 0xFF) * (255 - a) / 255) << c;
        dst[i] = out;
    }
}

// Argument 0: a clear of the screen; 1: a blend of a whole screen; 2: a clear and a blend of the
// pixels the frame changes.
void BM_DrawFloor(benchmark::State& state) {
    const RecordedFrame& f = Recorded();
    if (f.ops.empty()) {
        state.SkipWithError("the player never reached a segment");
        return;
    }
    const size_t n = static_cast<size_t>(f.width) * f.height;
    std::vector<uint32_t> target(n, 0xFF204060u), source(n);
    for (size_t i = 0; i < n; ++i) source[i] = static_cast<uint32_t>(i * 2654435761u) | 0x40000000u;
    const size_t blended = state.range(0) == 1 ? n : state.range(0) == 2 ? static_cast<size_t>(f.changed * n) : 0;
    for (auto _ : state) {
        if (state.range(0) != 1) std::fill(target.begin(), target.end(), 0xFF204060u);
        BlendPixels(target.data(), source.data(), blended);
        benchmark::DoNotOptimize(target.data());
    }
    SetFrameCounters(state, f.width, f.height);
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
BENCHMARK(BM_DrawListSoftware)->Arg(1280)->Arg(1920)->Arg(2560)->Arg(3840)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawListPixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFloor)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenshotPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
