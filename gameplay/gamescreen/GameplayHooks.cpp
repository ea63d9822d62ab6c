/*
 * Forwards each call to its hook when one is set and otherwise falls back: adverts answer false,
 * the banner is skipped, loading offers no action and the popup leaves a warning.
 */
#include "gameplay/gamescreen/GameplayHooks.h"

void GameplayHooks::RequestAndShowInterstitial(int placement, BoolCallback onAdDisplay) {
    if (requestAndShowInterstitial) {
        requestAndShowInterstitial(placement, std::move(onAdDisplay), nullptr);
        return;
    }
    // Answering false lets a caller waiting on the advert carry on.
    if (onAdDisplay) onAdDisplay(false);
}

void GameplayHooks::ShowGameplayBanner() {
    if (showGameplayBanner) showGameplayBanner();
}

Engine::Action<>* GameplayHooks::MainLoadingOnComplete() {
    return mainLoadingOnComplete ? mainLoadingOnComplete() : nullptr;
}

void GameplayHooks::ShowOkPopup(const std::string& text, std::function<void()> onOk) {
    if (showOkPopup) {
        showOkPopup(text, std::move(onOk));
        return;
    }
    Engine::Debug::LogWarning("GameplayHooks: no popup screen for \"" + text + "\"");
}
