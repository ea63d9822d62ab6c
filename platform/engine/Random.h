#pragma once
// The engine's random numbers: one generator per run, seeded by the device options.
#include <cstdint>

namespace Engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // [min, max) for ints; [min, max] for floats.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
};

}  // namespace Engine
