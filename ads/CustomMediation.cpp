/*
 * Holds one process-wide network value, None at start and again after a runtime reset, and turns
 * network values into text.
 */
#include "ads/CustomMediation.h"

#include "platform/engine.h"

namespace {
CustomMediation::AD_NETWORK g_CurrentAdNetwork = CustomMediation::AD_NETWORK::None;
const bool g_ResetHook = [] {
    Engine::Runtime::AddResetHook([] { g_CurrentAdNetwork = CustomMediation::AD_NETWORK::None; });
    return true;
}();
}  // namespace

CustomMediation::AD_NETWORK CustomMediation::CurrentAdNetwork() { return g_CurrentAdNetwork; }
void CustomMediation::SetCurrentAdNetwork(AD_NETWORK network) { g_CurrentAdNetwork = network; }

std::string CustomMediation::ToString(AD_NETWORK network) {
    switch (network) {
        case AD_NETWORK::None: return "None";
        case AD_NETWORK::Vantor: return "Vantor";
        case AD_NETWORK::FAN: return "FAN";
        case AD_NETWORK::GoogleAdmob: return "GoogleAdmob";
        case AD_NETWORK::IronSource: return "IronSource";
        case AD_NETWORK::AppLovinMAX: return "AppLovinMAX";
    }
    // Reached by numbers cast into the enum without a range check, as the remote priority lists
    // are: 9 comes back as "9".
    return std::to_string(static_cast<int>(network));
}
