/*
 * Maps placements to the ad units of the current mediation account; placements of one format share
 * one unit.
 */
#include "ads/max/MAXAdID.h"

#include "platform/mediation_sdk.h"

namespace Korvalen::AdsMediation::MAXWrapper {

std::string MAXAdID::SdkKey() { return Engine::Sdk::MediationAccount::Current().sdkKey; }

std::string MAXAdID::GetAdID(AdPlacement::Type placement) {
    const auto& account = Engine::Sdk::MediationAccount::Current();
    if (placement == AdPlacement::Common_Banner) return account.bannerUnit;
    // All three interstitial placements give the same unit, so an ad loaded for one can be shown
    // for another.
    if (placement == AdPlacement::Common_Interstitial || placement == AdPlacement::Inter_ColorDone ||
        placement == AdPlacement::Inter_ButtonClick)
        return account.interstitialUnit;
    if (placement == AdPlacement::Common_AppOpen || placement == AdPlacement::Common_AppResume) return account.appOpenUnit;
    if (placement == AdPlacement::Common_Rewarded) return account.rewardedUnit;
    return "";
}

}  // namespace Korvalen::AdsMediation::MAXWrapper
