#pragma once
// The start-up's calls into the parts of the ads layer that the game does not carry yet: the
// mediation adapter (its app-open load time limit and app-open hidden event), the consent
// start-up and the revenue booster. Each answers as "not there": no time limit to raise, no
// hidden event, consent over at once, no booster to set up.
#include <functional>
#include <string>

#include "platform/engine.h"

namespace LaunchAds {

enum class Format { Interstitial, Rewarded };

// The revenue booster's settings, as the start-up applies them.
class Booster {
public:
    virtual ~Booster() = default;
    virtual void SetActive(bool active) = 0;
    virtual void SetupAdsBoosterInfo(const std::string& info) = 0;
    virtual void SetTimeBetweenLoadAd(float seconds) = 0;
    virtual void SetNumberLoadAd(Format format, int number) = 0;
    virtual void Set_eCPM_RatioIncrease(Format format, float ratio) = 0;
};

void SetAppOpenLoadTimeout(float seconds);
void InitBooster();
// Starts the consent routine on `owner`; `*done` becomes true when it has ended.
void StartConsent(Engine::Component* owner, bool* done);
// The mediation SDK's app-open hidden event, on the SDK's thread.
Engine::SubscriptionId SubscribeAppOpenHidden(std::function<void()> handler);
void UnsubscribeAppOpenHidden(Engine::SubscriptionId id);
Booster* GetBooster();

}  // namespace LaunchAds
