/*
 * Answers advert requests on the spot and plugs those answers into the hooks of the gameplay,
 * screens and palette. Install must run before the hooks can lead here.
 */
#include "ads/AdsWrapper.h"

#include "gameplay/gamescreen/GameplayHooks.h"
#include "gameplay/colouring/PalettePicker.h"
#include "screens/ScreenAds.h"

void AdsWrapper::RequestAndShowInterstitial(int placement, BoolCallback onAdDisplay, BoolCallback onAdClose) {
    if (onAdClose) onAdClose(false);
    if (onAdDisplay) onAdDisplay(false);
}

void AdsWrapper::Reward(int placement, RewardDelegate callback) {
    // A source that is set decides the outcome, so rewarded flows can be driven without an advert.
    RewardResult result = source ? source() : RewardResult{RewardResult::Type::LoadFailed, "Disabled"};
    if (callback) callback(result);
}

void AdsWrapper::Install() {
    GameplayHooks::requestAndShowInterstitial = &AdsWrapper::RequestAndShowInterstitial;
    GameplayHooks::showGameplayBanner = [] {};
    ScreenAds::reward = &AdsWrapper::Reward;
    PalettePicker::RequestRewarded = [](std::function<void(bool)> done) {
        Reward(GameplayHooks::Common_Rewarded, [done](RewardResult result) {
            // The palette learns only whether the advert finished; other outcomes become false.
            if (done) done(result.IsFinished());
        });
    };
}
