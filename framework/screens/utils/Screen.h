#pragma once
// Layout answers about the device's screen.
namespace Engine {
class CanvasScaler;
class GameObject;
}  // namespace Engine

namespace Zarn::Utils {

class Screen {
public:
    static constexpr float STANDARD_SCREEN_RATIO = 0.5625f;  // 9:16

    // 1136 on screens at least as wide as 9:16, else 640 / (width / height).
    static float GetLogicScreenHeight();
    // 1 (match height) on wide screens, 0 (match width) on tall ones.
    static float GetCanvasScalerMatch();
    // Adds to a root canvas the scaler of a layout made for 1080 x 1920: it keeps that width on
    // tall screens and that height on wide ones (GetCanvasScalerMatch), so nothing falls off.
    static Engine::CanvasScaler* FitCanvas(Engine::GameObject* canvas);
    // The Android API level.
    static int GetSdkInt();
    // From API level 28: lets the game draw into the short-edge display cutout.
    static void SetFullScreen();
};

}  // namespace Zarn::Utils
