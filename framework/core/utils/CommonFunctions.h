#pragma once
// Small operations on texts, colours, vectors, angles, layers and collections.
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/format.h"

namespace Korvalen::Utils {

class CommonFunctions {
public:
    // "[" opens and "]" closes a colour tag: "tap [here]" -> "tap <color=yellow>here</color>".
    static std::string HighlightText(const std::string& text, const std::string& colorName = "yellow");
    static void SetRootThenDontDestroy(Engine::GameObject* go);

    static Engine::Color SetAlpha(Engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static Engine::Color SetColorKeepAlpha(Engine::Color c, Engine::Color n) { return {n.r, n.g, n.b, c.a}; }
    static Engine::Vector3 SetX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static Engine::Vector3 SetY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static Engine::Vector3 SetZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static Engine::Vector3 YToZ(Engine::Vector2 v) { return {v.x, 0.0f, v.y}; }

    // The angle from `from` to `to` in degrees, 0 to 360, past 180 when `to` points to -x.
    static float GetAngle360(Engine::Vector3 from, Engine::Vector3 to);
    // Whether the object's layer is in `mask` (every layer 0 to 31 can match).
    static bool IsInLayerMask(const Engine::GameObject* go, uint32_t mask);

    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <class K, class V>
    static V GetDict(const std::map<K, V>& map, const K& key, bool showError = true) {
        auto it = map.find(key);
        if (it != map.end()) return it->second;
        if (showError) Engine::Debug::LogError("Error: dictionary does not contain index " + Text(key));
        return V();
    }

    // The element at `index`; out of range (logged when showError): the fallback for an empty
    // list, the first element below 0, the last one past the end.
    template <class T>
    static T GetIndexOrHighest(const std::vector<T>& list, int index, bool showError = true, T fallback = T()) {
        if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
        if (showError) Engine::Debug::LogError(Engine::Format("Error: array out of bound, index {0}", index));
        if (list.empty()) return fallback;
        return index < 0 ? list.front() : list.back();
    }

    template <class T>
    static T GetArrayStartAtOne(const std::vector<T>& list, int position) {
        return list[static_cast<size_t>(position - 1)];
    }

    // Fisher-Yates with `generator`, or with one seeded from the engine's random value.
    template <class T>
    static void Shuffle(std::vector<T>& list, std::mt19937* generator = nullptr) {
        std::mt19937 own(static_cast<uint32_t>(static_cast<int>(Engine::Random::value() * 1000000.0f)));
        std::mt19937& g = generator ? *generator : own;
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            std::uniform_int_distribution<size_t> pick(i, list.size() - 1);
            Swap(list, i, pick(g));
        }
    }

    // The same pairs in a random order.
    template <class K, class V>
    static std::vector<std::pair<K, V>> Shuffle(const std::map<K, V>& map) {
        std::mt19937 g(std::random_device{}());
        std::vector<std::pair<uint32_t, std::pair<K, V>>> keyed;
        for (const auto& kv : map) keyed.emplace_back(g(), kv);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<K, V>> out;
        for (auto& k : keyed) out.push_back(std::move(k.second));
        return out;
    }

    template <class T>
    static void Swap(std::vector<T>& list, size_t i, size_t j) {
        std::swap(list[i], list[j]);
    }

    template <class T>
    static void LogElements(const std::vector<T>& list) {
        Engine::Debug::Log("Begin List");
        for (const T& e : list) Engine::Debug::Log(Text(e));
    }

private:
    template <class T>
    static std::string Text(const T& v) {
        return Engine::Format("{0}", v);
    }
};

}  // namespace Korvalen::Utils
