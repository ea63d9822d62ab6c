#pragma once
// The device screen: portrait, 1080 x 1920 by default.
#include "platform/engine/Math.h"

namespace Engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);

    // Device set-up (the runner and tests).
    static void Configure(int width, int height, float dpi);
    static void SetSafeArea(Rect r);
    static void Reset();
};

}  // namespace Engine
