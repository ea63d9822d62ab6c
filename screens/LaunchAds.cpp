#include "screens/LaunchAds.h"

#include "services/FirebaseRemoteConfigHelper.h"

namespace LaunchAds {

void SetResumePlacement() {}
void SetResumeAdsAllowed(bool) {}
void SetAppOpenLoadTimeout(float) {}
void RouteLoadingToggle(void (*)(bool)) {}
void InitBooster() {}
void SetTimeBetweenAds(float) {}
void StartConsent(Engine::Component*, bool* done) { *done = true; }
void OnRemoteSettingsSettled(void (*apply)()) {
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([apply](Engine::Object*, bool) { apply(); });
}
void InitializeAdsManager() {}
void RequestInterstitialNoShow(BoolCallback onAdLoaded) {
    if (onAdLoaded) onAdLoaded(false);
}
void RequestAppOpenAd(BoolCallback onAdLoaded) {
    if (onAdLoaded) onAdLoaded(false);
}
void RequestResumeAppOpenAd() {}
void RequestAndShowInterstitial(BoolCallback onAdClosed) {
    if (onAdClosed) onAdClosed(false);
}
void ShowAppOpenAd(BoolCallback onAdClosed) {
    if (onAdClosed) onAdClosed(false);
}
Engine::SubscriptionId SubscribeAppOpenHidden(std::function<void()>) { return 0; }
void UnsubscribeAppOpenHidden(Engine::SubscriptionId) {}
Booster* GetBooster() { return nullptr; }

}  // namespace LaunchAds
