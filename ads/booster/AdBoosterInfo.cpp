/*
 * Renders booster networks, advert types, units and settings as text. A value outside the named
 * members comes out as its number.
 */
#include "ads/booster/AdBoosterInfo.h"

#include "platform/format.h"

namespace Tollvik::AdsManager {

std::string ToString(AdsNetwork network) {
    switch (network) {
        case AdsNetwork::None: return "None";
        case AdsNetwork::Admob: return "Admob";
        case AdsNetwork::Max: return "Max";
    }
    // Reached by numbers cast into the enum unchecked: a network of 4 has no member here and gives
    // "4".
    return std::to_string(static_cast<int32_t>(network));
}

std::string ToString(AdType type) {
    switch (type) {
        case AdType::None: return "None";
        case AdType::Banner: return "Banner";
        case AdType::OpenAd: return "OpenAd";
        case AdType::Native: return "Native";
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
        case AdType::InterstitialReward: return "InterstitialReward";
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::string AdBoosterInfo::ToString() const {
    // The full qualification is needed because the member ToString hides the free functions of
    // that name inside the struct; adType 4 is written as "Interstitial".
    return Engine::Format("{0}_{1}_{2}_{3}", name, Tollvik::AdsManager::ToString(AdType()),
                          Tollvik::AdsManager::ToString(network), eCPM);
}

std::string AdBoosterConfig::ToString() const {
    return Engine::Format("adType : {0}, min_eCPM : {1}, numberAdLoad : {2}", Tollvik::AdsManager::ToString(adType), min_eCPM,
                          numberAdLoad);
}

}  // namespace Tollvik::AdsManager
