#include "gameplay/gamescreen/AdsWrapper.h"

#include "ads/AdsManager.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "gameplay/gamescreen/GameData.h"

using Korvalen::AdsMediation::ShowAdOnAppResumeBase;

void AdsWrapper::RequestAndShowInterstitial(AdPlacement::Type placement, BoolAction onAdDisplay, BoolAction onAdClose) {
    AdsManager* manager = AdsManager::Instance();
    if (!GameData::canShowInter || !manager->HasEnoughTimeBetweenInterstitial()) {
        if (onAdClose) onAdClose(false);
        if (onAdDisplay) onAdDisplay(false);
        return;
    }
    ShowAdOnAppResumeBase::overrideShowAdOnResume = false;
    // Resume adverts come back exactly when the continuation has run.
    BoolAction continuation = [onAdDisplay](bool shown) {
        if (onAdDisplay) onAdDisplay(shown);
        ShowAdOnAppResumeBase::overrideShowAdOnResume = true;
    };
    Korvalen::AdsMediation::AdRequestOption option(nullptr, [onAdClose](bool closed) {
        if (onAdClose) onAdClose(closed);
    }, true);
    option.onAdDisplay = continuation;
    manager->RequestAndShowInterstitial(placement, option);
}
