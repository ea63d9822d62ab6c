/*
 * Asks the Android ad library for banner heights and picks the tall banner only when the layout
 * has room for it.
 */
#include "framework/screens/utils/Banner.h"

#include "framework/screens/utils/Screen.h"
#include "platform/android.h"
#include "platform/engine.h"

namespace Zarn::Utils {

bool Banner::isSmartBanner = false;

namespace {
void HookReset() {
    // The static initialiser runs once, so repeated height queries add a single reset hook.
    static const bool hooked = [] {
        Engine::Runtime::AddResetHook([] { Banner::isSmartBanner = false; });
        return true;
    }();
    (void)hooked;
}
}  // namespace

float Banner::GetSafeInsetBottom() { return Engine::Screen::safeArea().y; }

int Banner::GetBannerHeight() {
    using namespace Engine::Android;
    HookReset();
    try {
        JavaObject activity = JavaClass(PlayerClass).GetStatic<JavaObject>("currentActivity");
        JavaClass adSize("com.google.android.gms.ads.AdSize");
        const int h = adSize.GetStatic<JavaObject>("SMART_BANNER").Call<int>("getHeightInPixels", activity);
        const float logic = Screen::GetLogicScreenHeight();
        // Keeps 1036 logical units free above the banner. With a logical height of 1136 on a 1920
        // pixel screen, 150 pixels become 88.75 units, and 1124.75 fits.
        if (1036.0f + static_cast<float>(h) * logic / static_cast<float>(Engine::Screen::height()) <= logic) {
            // Below API level 28 the tall height is still returned, but the flag stays false.
            isSmartBanner = Screen::GetSdkInt() >= 28;
            return h;
        }
        isSmartBanner = false;
        return adSize.GetStatic<JavaObject>("BANNER").Call<int>("getHeightInPixels", activity);
    } catch (const std::exception&) {
        isSmartBanner = false;
        return 100;
    }
}

float Banner::GetBannerHeightRatio() {
    return static_cast<float>(GetBannerHeight()) / static_cast<float>(Engine::Screen::height());
}

int Banner::GetSdkInt() { return Screen::GetSdkInt(); }

}  // namespace Zarn::Utils
