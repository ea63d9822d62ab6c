// One headless frame with 1,000 objects of 3 components each (Update and FixedUpdate),
// reported per hook call so the engine's own overhead can be watched.
#include <benchmark/benchmark.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine.h"

namespace {
struct Busy : Engine::Component {
    float acc = 0;
    void Update() override { acc += Engine::Time::deltaTime(); }
    void FixedUpdate() override { acc -= Engine::Time::fixedDeltaTime(); }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Engine::Debug::SetEcho(false);
    Engine::RuntimeOptions o;
    Engine::Runtime::Init(o, std::make_unique<Engine::HeadlessBackend>());
    for (int i = 0; i < 1000; ++i) {
        auto* go = Engine::GameObject::Create("obj");
        for (int c = 0; c < 3; ++c) go->AddComponent<Busy>();
    }
    Engine::Runtime::Step();  // Start
    const int steps0 = static_cast<int>(Engine::Time::fixedTime() / Engine::Time::fixedDeltaTime() + 0.5f);
    int64_t frames = 0;
    for (auto _ : state) {
        Engine::Runtime::Step();
        ++frames;
    }
    const int steps = static_cast<int>(Engine::Time::fixedTime() / Engine::Time::fixedDeltaTime() + 0.5f) - steps0;
    // Update per frame plus FixedUpdate per physics step, for 3,000 components.
    const double hookCalls = 3000.0 * (static_cast<double>(frames) + steps);
    state.counters["hook_calls"] = benchmark::Counter(hookCalls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Runtime::Shutdown();
}
}  // namespace

BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
