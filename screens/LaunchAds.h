#pragma once
// What the start-up asks of the ads layer: the resume advert's switch and placement, the
// app-open load time limit, the loading toggle, spacing, consent, the manager's set-up, the
// launch advert's loads and shows, the app-open hidden event and the revenue booster.
#include <functional>
#include <string>

#include "platform/engine.h"

namespace LaunchAds {

using BoolCallback = std::function<void(bool)>;
enum class Format { Interstitial, Rewarded };

class Booster {
public:
    virtual ~Booster() = default;
    virtual void SetActive(bool active) = 0;
    virtual void SetupAdsBoosterInfo(const std::string& info) = 0;
    virtual void SetTimeBetweenLoadAd(float seconds) = 0;
    virtual void SetNumberLoadAd(Format format, int number) = 0;
    virtual void Set_eCPM_RatioIncrease(Format format, float ratio) = 0;
};

void SetResumePlacement();
void SetResumeAdsAllowed(bool allowed);
void SetAppOpenLoadTimeout(float seconds);
void RouteLoadingToggle(void (*toggle)(bool));
void InitBooster();
void SetTimeBetweenAds(float seconds);
// Starts the consent routine on `owner`; `*done` becomes true when it has ended.
void StartConsent(Engine::Component* owner, bool* done);
void OnRemoteSettingsSettled(void (*apply)());
void InitializeAdsManager();
void RequestInterstitialNoShow(BoolCallback onAdLoaded);
void RequestAppOpenAd(BoolCallback onAdLoaded);
void RequestResumeAppOpenAd();
void RequestAndShowInterstitial(BoolCallback onAdClosed);
void ShowAppOpenAd(BoolCallback onAdClosed);
Engine::SubscriptionId SubscribeAppOpenHidden(std::function<void()> handler);
void UnsubscribeAppOpenHidden(Engine::SubscriptionId id);
Booster* GetBooster();

}  // namespace LaunchAds
