/*
 * Averages the frame rate as frames over real seconds since a counter was made; the endless loops
 * make a fresh counter for each result, so it covers about one second.
 */
#include "framework/core/diagnostics/FPSCounter.h"

#include <algorithm>
#include <cmath>

int FPSCounter::GetFPS() {
    const float elapsed = Engine::Time::realtimeSinceStartup() - startTime;
    const float frames = static_cast<float>(Engine::Time::frameCount()) - startFrameCount;
    // Rounds down: 119 frames in 2 seconds give 59. The test avoids a division by zero when no
    // time has passed.
    fps = elapsed > 0.0f ? static_cast<int>(std::floor(frames / elapsed)) : 0;
    return fps;
}

Engine::Task FPSCounter::FPSConourine() {
    for (;;) {
        FPSCounter counter;
        co_await Engine::Tasks::Delay(1000);
        fps = counter.GetFPS();
    }
}

Engine::Routine FPSDevide::GetFPS() {
    for (;;) {
        FPSCounter counter;
        co_await Engine::WaitForSecondsRealtime{1.0f};
        fps = counter.GetFPS();
        highest = std::max(highest, fps);
        lowest = std::min(lowest, fps);
    }
}
