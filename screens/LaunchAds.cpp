/*
 * Does nothing beyond answering: consent is marked over before StartConsent returns, and
 * GetBooster gives null, which callers must check for.
 */
#include "screens/LaunchAds.h"

namespace LaunchAds {

void SetAppOpenLoadTimeout(float) {}
void InitBooster() {}
void StartConsent(Engine::Component*, bool* done) { *done = true; }
Engine::SubscriptionId SubscribeAppOpenHidden(std::function<void()>) { return 0; }
void UnsubscribeAppOpenHidden(Engine::SubscriptionId) {}
Booster* GetBooster() { return nullptr; }

}  // namespace LaunchAds
