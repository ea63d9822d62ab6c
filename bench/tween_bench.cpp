// Frames with many running tweens (endless yoyo scales, the game's pulsing hints) and many
// playing clips, reported per tween or clip step so the kits' own overhead can be watched.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/animation.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace {

void Init() {
    Engine::Debug::SetEcho(false);
    Engine::RuntimeOptions o;
    Engine::Runtime::Init(o, std::make_unique<Engine::HeadlessBackend>());
}

// Steps frames for the benchmark and reports the time per step of each of `n` players.
void RunFrames(benchmark::State& state, int n, const char* counter) {
    Engine::Runtime::Step();
    int64_t frames = 0;
    for (auto _ : state) {
        Engine::Runtime::Step();
        ++frames;
    }
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Runtime::Shutdown();
}

void BM_TweenFrame(benchmark::State& state) {
    Init();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = Engine::GameObject::Create("pulse");
        Engine::Tweens::Scale(go->transform(), 1.15f, 0.5f)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    RunFrames(state, n, "tween_steps");
}

void BM_ClipFrame(benchmark::State& state) {
    Init();
    const int n = static_cast<int>(state.range(0));
    auto clip = std::make_shared<Engine::AnimationClip>("Pulse");
    clip->wrapMode = Engine::WrapMode::PingPong;
    clip->SetCurve("", Engine::AnimProperty::LocalScaleX, Engine::AnimationCurve::EaseInOut(0, 1, 0.5f, 1.15f))
        .SetCurve("", Engine::AnimProperty::LocalScaleY, Engine::AnimationCurve::EaseInOut(0, 1, 0.5f, 1.15f));
    for (int i = 0; i < n; ++i) {
        auto* a = Engine::GameObject::Create("clip")->AddComponent<Engine::Animation>();
        a->clip = clip;
    }
    RunFrames(state, n, "clip_steps");
}

}  // namespace

BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
