/*
 * Keeps the screen's state in shared variables that setters overwrite and getters read back; no
 * value adjusts another, so a new orientation leaves width and height as they were.
 */
#include "platform/engine/Screen.h"

namespace Engine {

namespace {
int g_W = 1080, g_H = 1920;
float g_Dpi = 440;
Rect g_Safe{0, 0, 1080, 1920};
bool g_SafeSet = false;
ScreenOrientation g_Orientation = ScreenOrientation::Portrait;
}  // namespace

int Screen::width() { return g_W; }
int Screen::height() { return g_H; }
float Screen::dpi() { return g_Dpi; }
// Until SetSafeArea is called this follows the current size; afterwards Configure no longer
// affects it.
Rect Screen::safeArea() { return g_SafeSet ? g_Safe : Rect(0, 0, static_cast<float>(g_W), static_cast<float>(g_H)); }
ScreenOrientation Screen::orientation() { return g_Orientation; }
void Screen::SetOrientation(ScreenOrientation o) { g_Orientation = o; }
void Screen::Configure(int w, int h, float dpi) {
    g_W = w;
    g_H = h;
    g_Dpi = dpi;
}
void Screen::SetSafeArea(Rect r) {
    g_Safe = r;
    g_SafeSet = true;
}
void Screen::Reset() {
    g_W = 1080;
    g_H = 1920;
    g_Dpi = 440;
    g_SafeSet = false;
    g_Orientation = ScreenOrientation::Portrait;
}

}  // namespace Engine
