#pragma once
// Small functions shared by the gameplay code.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render/Texture.h"

class Utilities {
public:
    // `f` with exactly two decimals.
    static std::string FormatString(float f);

    // One element chosen uniformly. An empty collection has nothing to pick: the error is
    // logged and a default element (an empty reference) comes back.
    template <class Collection>
    static auto GetRandomElement(const Collection& collection) {
        using T = std::decay_t<decltype(*std::begin(collection))>;
        std::vector<T> list(std::begin(collection), std::end(collection));
        if (list.empty()) {
            Engine::Debug::LogError("Utilities.GetRandomElement: the collection is empty");
            return T{};
        }
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // How far `value` lies from `a`, in units of the distance from `a` to `b` over the four
    // channels, capped at 1; 0 when `a` and `b` are the same colour.
    static float InverseLerpColor(Engine::Color a, Engine::Color b, Engine::Color value);

    // A sprite of a new blank RGBA texture, pivot at its centre, 100 pixels per unit.
    static std::shared_ptr<Engine::Sprite> CreateSprite(int width, int height);
};
