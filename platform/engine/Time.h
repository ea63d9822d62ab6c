#pragma once
// The engine clocks. Game time advances by real delta x timeScale; physics steps are 0.02 s of
// game time; headless frames are exactly 1/60 s of real time.
namespace Engine {

class Time {
public:
    static float time();       // game time at the start of this frame
    static float deltaTime();  // game delta of this frame (fixedDeltaTime inside a physics step)
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static int frameCount();
    static bool inFixedTimeStep();

    // Precise clocks (double) for the engine's own schedulers.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static double realtimeAsDouble();
};

}  // namespace Engine
