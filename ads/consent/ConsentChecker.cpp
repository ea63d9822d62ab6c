/*
 * Caches the Android activity and plugin object on first use and turns static plugin calls into
 * optional answers.
 */
#include "ads/consent/ConsentChecker.h"

#include "platform/engine/Log.h"

namespace Korvalen::Ump {

using namespace Engine::Android;

void ConsentChecker::Initialize() {
    if (initialized) return;
    JavaClass player(PlayerClass);
    vantorClass = player;
    vantorActivity = player.GetStatic<JavaObject>("currentActivity");
    _pluginInstance = JavaObject::New(ConsentPluginClass);
    // Set last, so a throw above leaves it false and the next call tries again.
    initialized = true;
}

std::optional<bool> ConsentChecker::CallPlugin(const char* method) {
    try {
        // Inside the try, so a failed setup also ends as no value.
        Initialize();
        return JavaClass(ConsentPluginClass).CallStatic<bool>(method, vantorActivity);
    } catch (const std::exception& e) {
        Engine::Debug::LogException(e);
        return std::nullopt;
    }
}

std::optional<bool> ConsentChecker::GetCanShowAds() { return CallPlugin("canShowAds"); }
std::optional<bool> ConsentChecker::IsGdpr() { return CallPlugin("isGDPR"); }

// Clearing the flag makes the next call fetch the current activity again.
void ConsentChecker::Reset() {
    vantorClass.reset();
    vantorActivity = JavaObject();
    _pluginInstance = JavaObject();
    initialized = false;
}

}  // namespace Korvalen::Ump
