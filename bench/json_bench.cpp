// Reading and writing a JSON object of N members, the shape of the preferences store and of a
// remote configuration: the time per member should stay flat as N grows. Two anchors of the same
// sizes show what the machine itself adds as a document outgrows the caches: the members' keys in
// a plain vector, and the heap blocks a read member holds (its object, its member list, its text
// value) made and freed with no JSON work.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

void BM_KeysAnchor(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::string> keys;
        for (int i = 0; i < members; ++i) keys.push_back("KEY_" + std::to_string(i));
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_KeysAnchor)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

void BM_AllocationsAnchor(benchmark::State& state) {
    using Block = std::unique_ptr<char[]>;
    struct Member {
        std::string key;
        Block object, members, text;
    };
    const int members = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<Member> doc;
        for (int i = 0; i < members; ++i)
            doc.push_back({"KEY_" + std::to_string(i), std::make_unique<char[]>(sizeof(Engine::Json::object_t)),
                           std::make_unique<char[]>(2 * sizeof(Engine::Json::object_t::value_type)),
                           std::make_unique<char[]>(sizeof(Engine::Json::string_t))});
        benchmark::DoNotOptimize(doc.data());
    }
    state.SetItemsProcessed(state.iterations() * members);
}
BENCHMARK(BM_AllocationsAnchor)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
