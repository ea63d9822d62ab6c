/*
 * Draws ints and floats from one shared Mersenne Twister, so every draw advances the same
 * sequence, which starts from seed 1 until InitState reseeds it.
 */
#include "platform/engine/Random.h"

#include <random>

namespace Engine {

namespace {
std::mt19937& Gen() {
    static std::mt19937 g(1);
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hi) {
    // An empty range answers lo without drawing. Otherwise Range(0, 3) gives 0, 1 or 2.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(Gen());
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    return lo + (hi - lo) * value();
}

float Random::value() { return static_cast<float>(Gen()() / static_cast<double>(Gen().max())); }

}  // namespace Engine
