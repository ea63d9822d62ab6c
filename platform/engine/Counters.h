#pragma once
// Counters kept in stored data, which comes from outside and may already sit at int's bound.
#include <limits>

namespace Engine {

// a + b held at int's bounds.
inline int AddClamped(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace Engine
