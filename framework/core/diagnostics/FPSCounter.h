#pragma once
// Frames per second measured from the moment the counter was made.
#include "platform/engine.h"
#include "platform/tasks.h"

class FPSCounter {
public:
    float startTime = Engine::Time::realtimeSinceStartup();
    float startFrameCount = static_cast<float>(Engine::Time::frameCount());
    int fps = 0;

    int GetFPS();
    float GetTime() const { return Engine::Time::realtimeSinceStartup() - startTime; }
    // Endless: a new counter each second, its result stored here. Nothing calls it.
    Engine::Task FPSConourine();
};

// A sampler of one FPSCounter per second of real time, with the highest and lowest results.
class FPSDevide {
public:
    int fps = 0;
    int highest = 0;
    int lowest = 1000;

    int Fps() const { return fps; }
    int HighestFps() const { return highest; }
    int LowestFps() const { return lowest; }
    // Runs until its owner is destroyed.
    Engine::Routine GetFPS();
};
