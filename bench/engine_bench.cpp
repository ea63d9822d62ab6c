// One headless frame with 1,000 objects of 3 components each (Update and FixedUpdate),
// reported per hook call so the engine's own overhead can be watched, beside the anchor: the
// same components' hooks called by a plain loop of virtual calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine.h"

namespace {
struct Busy : Engine::Component {
    float acc = 0;
    void Update() override { acc += Engine::Time::deltaTime(); }
    void FixedUpdate() override { acc -= Engine::Time::fixedDeltaTime(); }
};

std::vector<Engine::Component*> BuildObjects() {
    Engine::Debug::SetEcho(false);
    Engine::RuntimeOptions o;
    Engine::Runtime::Init(o, std::make_unique<Engine::HeadlessBackend>());
    std::vector<Engine::Component*> all;
    for (int i = 0; i < 1000; ++i) {
        auto* go = Engine::GameObject::Create("obj");
        for (int c = 0; c < 3; ++c) all.push_back(go->AddComponent<Busy>());
    }
    Engine::Runtime::Step();  // Start
    return all;
}

int PhysicsSteps() { return static_cast<int>(Engine::Time::fixedTime() / Engine::Time::fixedDeltaTime() + 0.5f); }

void BM_HeadlessFrame(benchmark::State& state) {
    BuildObjects();
    const int steps0 = PhysicsSteps();
    int64_t frames = 0;
    for (auto _ : state) {
        Engine::Runtime::Step();
        ++frames;
    }
    const int steps = PhysicsSteps() - steps0;
    // Update per frame plus FixedUpdate per physics step, for 3,000 components.
    const double hookCalls = 3000.0 * (static_cast<double>(frames) + steps);
    state.counters["hook_calls"] =
        benchmark::Counter(hookCalls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Runtime::Shutdown();
}

// The anchor: the same 3,000 components, Update on each per pass and FixedUpdate on each at the
// frame loop's rate of physics steps (5 of every 6 passes at 60 fps), through Component*.
void BM_PlainVirtualCalls(benchmark::State& state) {
    std::vector<Engine::Component*> all = BuildObjects();
    int64_t calls = 0, pass = 0;
    for (auto _ : state) {
        for (Engine::Component* c : all) c->Update();
        calls += static_cast<int64_t>(all.size());
        if (++pass % 6 != 0) {
            for (Engine::Component* c : all) c->FixedUpdate();
            calls += static_cast<int64_t>(all.size());
        }
        benchmark::ClobberMemory();
    }
    state.counters["hook_calls"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::Runtime::Shutdown();
}
}  // namespace

BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainVirtualCalls)->Unit(benchmark::kMicrosecond);
