/*
 * Turns an ad network into text.
 */
#include "ads/CustomMediation.h"

std::string CustomMediation::ToString(AD_NETWORK network) {
    switch (network) {
        case AD_NETWORK::None: return "None";
        case AD_NETWORK::Vantor: return "Vantor";
        case AD_NETWORK::FAN: return "FAN";
        case AD_NETWORK::GoogleAdmob: return "GoogleAdmob";
        case AD_NETWORK::IronSource: return "IronSource";
        case AD_NETWORK::AppLovinMAX: return "AppLovinMAX";
    }
    // Reached only by numbers outside the enumeration: a cast 9 gives "9". Add a case for each new
    // member.
    return std::to_string(static_cast<int>(network));
}
