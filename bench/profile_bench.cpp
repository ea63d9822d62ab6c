// Reading the stored player profile with many owned and equipped items, beside the anchor: the
// JSON parse of the same text alone. Reading it should stay a small factor of the parse at every
// size (a map that searches its members would grow with the square of the items).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "services/User.h"

namespace {

std::string ProfileText(int items) {
    Engine::Json owned = Engine::Json::object(), equipped = Engine::Json::object();
    for (int i = 0; i < items; ++i) {
        owned["Item_" + std::to_string(i)] = 1;
        equipped["Type_" + std::to_string(i)] = "Item_" + std::to_string(i);
    }
    Engine::Json j = {{"stageId", 5}, {"ownItems", owned}, {"equipItems", equipped}, {"rank", 0}, {"titleProgress", 0}};
    return Engine::JsonUtil::Dump(j);
}

void StartWorld(const std::string& profile) {
    Engine::Debug::SetEcho(false);
    Engine::RuntimeOptions o;  // no data folder: the store lives in memory
    Engine::Runtime::Init(o, std::make_unique<Engine::HeadlessBackend>());
    Engine::PlayerPrefs::SetString(User::USER_DATA, profile);
}

void BM_LoadProfile(benchmark::State& state) {
    StartWorld(ProfileText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        User::Load();
        benchmark::DoNotOptimize(User::GetAmountItem("Item_0"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadProfile)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

void BM_ParseProfileTextAnchor(benchmark::State& state) {
    const std::string text = ProfileText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::JsonUtil::Parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseProfileTextAnchor)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
