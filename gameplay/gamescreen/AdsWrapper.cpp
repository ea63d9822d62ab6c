/*
 * Decides whether an interstitial may show and which source shows it, with the caller's
 * onAdDisplay as the step that carries the game on. A refusal by the level gate or the spacing
 * answers false at once. Otherwise resume adverts are held off, and the continuation that lets
 * them back is handed to the booster or to the ads manager.
 */
#include "gameplay/gamescreen/AdsWrapper.h"

#include "ads/AdsManager.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "ads/booster/AdsBoosterRevenue.h"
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
    using Tollvik::AdsManager::AdsBoosterRevenue;
    using Tollvik::AdsManager::AdType;
    // A loaded booster interstitial is shown in place of the mediation's; its close is the
    // continuation, and the booster loads its next one.
    AdsBoosterRevenue* booster = AdsBoosterRevenue::Instance();
    if (booster->CanShowAdBooster(AdType::Interstitial)) {
        booster->ShowAdBooster(AdType::Interstitial, [continuation](bool closed) {
            continuation(closed);
            // Looked up again because the close comes later, when the manager may be gone.
            if (AdsManager* m = AdsManager::instance.get()) m->UpdateLastTimeShowInter();
            AdsBoosterRevenue::Instance()->LoadAdBooster(AdType::Interstitial);
        });
        return;
    }
    Korvalen::AdsMediation::AdRequestOption option(
        nullptr,
        [onAdClose](bool closed) {
            if (onAdClose) onAdClose(closed);
        },
        true);
    option.onAdDisplay = [continuation](bool shown) {
        continuation(shown);
        // The booster is asked for its next advert here too, so a later request can take the
        // booster path.
        AdsBoosterRevenue::Instance()->LoadAdBooster(AdType::Interstitial);
    };
    manager->RequestAndShowInterstitial(placement, option);
}
