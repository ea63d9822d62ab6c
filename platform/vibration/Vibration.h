#pragma once
// The device vibration service. The simulated device records every request (tests and the
// desktop runner read them) and makes no noise in the log.
#include <cstdint>
#include <vector>

namespace Engine {

struct VibrationRecord {
    enum class Kind { Milliseconds, Pop };
    Kind kind = Kind::Milliseconds;
    int64_t milliseconds = 0;  // Pop: the pop's own length
    int frame = 0;             // frame on which it was asked for
    bool initialized = false;  // whether Init had run
};

class Vibration {
public:
    // Length of the short pop, in milliseconds.
    static constexpr int64_t PopMilliseconds = 30;

    static void Init();
    static bool initialized();
    static void Vibrate(int64_t milliseconds);  // 0 or less: nothing
    static void VibratePop();

    // The simulated device's record of requests (cleared with the world).
    static const std::vector<VibrationRecord>& records();
    static void ClearRecords();
};

}  // namespace Engine
