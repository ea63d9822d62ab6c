#include "ads/AdsWrapper.h"

#include "gameplay/GameplayHooks.h"
#include "gameplay/PalettePicker.h"

void AdsWrapper::RequestAndShowInterstitial(int placement, BoolCallback onAdDisplay, BoolCallback onAdClose) {
    if (onAdClose) onAdClose(false);
    if (onAdDisplay) onAdDisplay(false);
}

void AdsWrapper::Install() {
    GameplayHooks::requestAndShowInterstitial = &AdsWrapper::RequestAndShowInterstitial;
    GameplayHooks::showGameplayBanner = [] {};
    // A rewarded advert never finishes, so a locked pattern stays locked.
    PalettePicker::RequestRewarded = [](std::function<void(bool)> done) {
        if (done) done(false);
    };
}
