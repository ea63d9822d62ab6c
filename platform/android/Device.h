#pragma once
// The simulated Android device behind the bridge: which classes exist and what their members
// answer. The device profile sets the answers the system asks for; tests and the runner may
// define further classes and members.
#include <string>
#include <vector>

#include "platform/android/Bridge.h"

namespace Engine::Android {

struct Profile {
    // false: no Android runtime at all; every class is missing.
    bool available = true;
    // android.os.Build$VERSION.SDK_INT
    int sdkInt = 33;
    // The window's layoutInDisplayCutoutMode before the game changes it.
    int cutoutMode = 0;
    // The consent plugin class "com.korvalen.umputils.ConsentChecker" is installed.
    bool consentPluginPresent = true;
    // Its static methods canShowAds(activity) and isGDPR(activity).
    Answer canShowAds = Answer::Of(true);
    Answer isGdpr = Answer::Of(false);
    // com.google.android.gms.ads.AdSize SMART_BANNER / BANNER getHeightInPixels(activity).
    int smartBannerHeightPx = 248;
    int bannerHeightPx = 138;
};

inline constexpr const char* ConsentPluginClass = "com.korvalen.umputils.ConsentChecker";

class Device {
public:
    // Rebuilds the simulated classes from `profile` (objects handed out before keep working
    // but are no longer the device's current ones).
    static void SetProfile(const Profile& profile);
    static Profile profile();
    // Back to the default profile, with the call record cleared.
    static void Reset();

    static void DefineClass(const std::string& className, bool constructible = true);
    static void RemoveClass(const std::string& className);
    // A static method or field of the class (defined on the way when missing).
    static void SetStatic(const std::string& className, const std::string& member, Answer answer);
    // An instance method, or the initial value of an instance field ("<init>": the constructor).
    static void SetMember(const std::string& className, const std::string& member, Answer answer);

    // "Class.member" of every call, read and write through the bridge, in order.
    static std::vector<std::string> calls();
    static void ClearCalls();
};

}  // namespace Engine::Android
