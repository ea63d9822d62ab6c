// The music clip: loading it streamed (its encoded bytes kept, decoded as it plays) beside the
// anchor, the same clip decoded whole at load as every clip was before; with the memory each
// holds and what a playing voice of the stream adds. Then the headless launch to the first
// playable frame with the music streamed, beside the anchor with the music decoded whole.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LaunchBench.h"
#include "platform/audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlDevices.h"
#include "platform/engine.h"

using namespace Engine;

namespace {

const std::string kMusic = std::string(GAME_ASSETS_DIR) + "/Sounds/Bgm/Relax_Theme_1.ogg";

size_t HeapInUse() { return mallinfo2().uordblks; }

// Argument 0 streams the clip (the kit's way for long clips); 1 decodes it whole (the anchor).
void SetMode(const benchmark::State& state) {
    AudioClip::streamFromSeconds = state.range(0) == 0 ? 5.0f : std::numeric_limits<float>::infinity();
}

void BM_MusicClipLoad(benchmark::State& state) {
    Debug::SetEcho(false);
    Runtime::Init({}, std::make_unique<HeadlessBackend>(SdlHeadlessDevices()));
    if (!AudioDebug::deviceOpen()) {
        state.SkipWithError("no audio device");
        Runtime::Shutdown();
        return;
    }
    SetMode(state);
    for (auto _ : state) {
        auto clip = AudioClip::LoadFromFile(kMusic, "music");
        benchmark::DoNotOptimize(clip.get());
        state.PauseTiming();
        if (!clip) {
            state.SkipWithError("the music did not load");
            break;
        }
        clip.reset();
        state.ResumeTiming();
    }
    // Memory held by the loaded clip, and (streamed) by one voice decoding it.
    const size_t before = HeapInUse();
    auto clip = AudioClip::LoadFromFile(kMusic, "music");
    state.counters["clip_bytes"] = static_cast<double>(HeapInUse() - before);
    if (clip && clip->streamed()) {
        std::ifstream in(kMusic, std::ios::binary);
        auto bytes = std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>());
        double seconds = 0;
        std::string error;
        auto stream = AudioSystem::Get().device().OpenStream(bytes, seconds, error);
        const size_t open = HeapInUse();
        auto reader = AudioSystem::Get().device().ReadStream(stream, true);
        std::vector<uint8_t> buf(4096);
        for (int i = 0; i < 43; ++i) reader->Read(buf.data(), static_cast<int>(buf.size()));  // 1 s
        state.counters["voice_bytes"] = static_cast<double>(HeapInUse() - open);
    }
    AudioClip::streamFromSeconds = 5.0f;
    Runtime::Shutdown();
}

// From an empty engine to the first frame where the gameplay screen's first step is ready to take
// the finger, headless.
void BM_LaunchToFirstPlayableFrame(benchmark::State& state) {
    Debug::SetEcho(false);
    SetMode(state);
    TimeLaunches(state, BenchTempDir("audio_bench_launch"));
    AudioClip::streamFromSeconds = 5.0f;
}

}  // namespace

BENCHMARK(BM_MusicClipLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToFirstPlayableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
