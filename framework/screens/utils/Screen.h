#pragma once
// Layout answers about the device's screen.
namespace Zarn::Utils {

class Screen {
public:
    static constexpr float STANDARD_SCREEN_RATIO = 0.5625f;  // 9:16

    // 1136 on screens at least as wide as 9:16, else 640 / (width / height).
    static float GetLogicScreenHeight();
    // 1 (match height) on wide screens, 0 (match width) on tall ones.
    static float GetCanvasScalerMatch();
    // The Android API level.
    static int GetSdkInt();
    // From API level 28: lets the game draw into the short-edge display cutout.
    static void SetFullScreen();
};

}  // namespace Zarn::Utils
