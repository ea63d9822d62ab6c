// Reading and writing a JSON object of N members, the shape of the preferences store and of a
// remote configuration: the time per member should stay flat as N grows.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json.h"

namespace {

std::string StoreText(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        if (i) text += ",";
        text += "\"KEY_" + std::to_string(i) + "\":{\"t\":\"i\",\"v\":" + std::to_string(i) + "}";
    }
    return text + "}";
}

void BM_ParseObject(benchmark::State& state) {
    const std::string text = StoreText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::JsonUtil::Parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseObject)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

void BM_BuildAndDumpObject(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Engine::Json doc = Engine::Json::object();
        for (int i = 0; i < members; ++i) doc["KEY_" + std::to_string(i)] = {{"t", "i"}, {"v", i}};
        benchmark::DoNotOptimize(Engine::JsonUtil::Dump(doc));
    }
    state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_BuildAndDumpObject)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
