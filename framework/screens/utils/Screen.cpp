/*
 * Derives layout values from the screen's width-to-height ratio and makes the Android calls for
 * the API level and the cutout mode. Both layout answers switch at the same ratio, so they agree
 * on which screens count as wide.
 */
#include "framework/screens/utils/Screen.h"

#include "platform/android.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/ui/CanvasScaler.h"

namespace Zarn::Utils {

namespace {
// Converted to float first; integer division would give 0 on any portrait screen.
float Ratio() { return static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height()); }
}  // namespace

float Screen::GetLogicScreenHeight() {
    const float r = Ratio();
    // 1080 x 1920 gives 1136, while 1080 x 2160 has ratio 0.5 and gives 1280.
    return r >= STANDARD_SCREEN_RATIO ? 1136.0f : 640.0f / r;
}

float Screen::GetCanvasScalerMatch() { return Ratio() >= STANDARD_SCREEN_RATIO ? 1.0f : 0.0f; }

Engine::CanvasScaler* Screen::FitCanvas(Engine::GameObject* canvas) {
    auto* scaler = canvas->GetComponent<Engine::CanvasScaler>();
    // A scaler already on the canvas is reused and its settings overwritten.
    if (!scaler) scaler = canvas->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = GetCanvasScalerMatch();
    return scaler;
}

int Screen::GetSdkInt() { return Engine::Android::JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"); }

void Screen::SetFullScreen() {
    using namespace Engine::Android;
    // The cutout attribute does not exist before API level 28.
    if (GetSdkInt() < 28) return;
    JavaObject activity = JavaClass(PlayerClass).GetStatic<JavaObject>("currentActivity");
    // Window attributes must be changed on the UI thread; activity is captured by value because
    // the task may run after this function has returned.
    activity.RunOnUiThread([activity] {
        JavaObject window = activity.Call<JavaObject>("getWindow");
        JavaObject attributes = window.Call<JavaObject>("getAttributes");
        Engine::Debug::Log(
            Engine::Format("layoutInDisplayCutoutMode: {0}", attributes.Get<int>("layoutInDisplayCutoutMode")));
        attributes.Set("layoutInDisplayCutoutMode", 1);
        window.Call("setAttributes", attributes);
    });
}

}  // namespace Zarn::Utils
