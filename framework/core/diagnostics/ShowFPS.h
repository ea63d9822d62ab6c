#pragma once
// The frames-per-second overlay of development builds; release builds sample but draw nothing.
#include <memory>

#include "framework/core/diagnostics/FPSCounter.h"
#include "platform/ui/GUI.h"

class ShowFPS : public Engine::GUIBehaviour {
public:
    static ShowFPS* instance();
    int currentFPS = 0;
    std::shared_ptr<FPSDevide> fpsInGame;
    static std::shared_ptr<FPSDevide> fpsGameplay;
    static std::shared_ptr<FPSCounter> counterInGame;

    // Creates the persistent "Show FPS" object; the runner calls it once the first scene loaded.
    static void DisplayFPS();
    static void OnBeginDraw();
    static float PlayTimeSec();
    static int LowestFps();
    static int HighestFps();
    static int CurrentFPS();

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;
};
