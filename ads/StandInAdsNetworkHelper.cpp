/*
 * Plays the part of an ad network by answering the callbacks itself, without contacting anything.
 * Load answers are given inside the call, while close and reward answers go through the After
 * coroutine, so the caller has returned before they arrive.
 */
#include "ads/StandInAdsNetworkHelper.h"

#include "ads/AdsManager.h"

using namespace Engine;

void StandInAdsNetworkHelper::RegisterResource() {
    // Only the factory is stored here; the object and its component are made when the resource is
    // instantiated under a parent.
    Resources::RegisterPrefab(AdsManager::MAXAdHelperResourcesPath, [](Transform* parent) {
        GameObject* go = GameObject::Create("StandInAdsNetworkHelper", parent);
        go->AddComponent<StandInAdsNetworkHelper>();
        return go;
    });
}

Routine StandInAdsNetworkHelper::After(float seconds, std::function<void()> fn) {
    // Real time keeps the answer coming while the game's time scale is zero.
    co_await WaitForSecondsRealtime(seconds);
    fn();
}

void StandInAdsNetworkHelper::ShowBanner(AdPlacement::Type placement, InterstitialDelegate onAdLoaded) {
    // Callers without a layout get a default-constructed transform.
    ShowBanner(placement, std::make_shared<BannerTransform>(), std::move(onAdLoaded));
}

void StandInAdsNetworkHelper::ShowBanner(AdPlacement::Type, std::shared_ptr<BannerTransform>, InterstitialDelegate onAdLoaded) {
    if (onAdLoaded) onAdLoaded(true);
}

void StandInAdsNetworkHelper::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    ShowInterstitial(placement, nullptr, std::move(onAdClosed));
}

void StandInAdsNetworkHelper::ShowInterstitial(AdPlacement::Type, InterstitialDelegate onAdDisplay, InterstitialDelegate onAdClosed) {
    // The display answer is given within the call and the close answer later, so the two arrive in
    // that order.
    if (onAdDisplay) onAdDisplay(true);
    StartCoroutine(After(0.0f, [onAdClosed] {
        if (onAdClosed) onAdClosed(true);
    }));
}

void StandInAdsNetworkHelper::RequestInterstitialNoShow(AdPlacement::Type, InterstitialDelegate onAdLoaded, bool) {
    if (onAdLoaded) onAdLoaded(true);
}

void StandInAdsNetworkHelper::RequestInterstitialRewardedNoShow(AdPlacement::Type, RewardDelegate onAdLoaded) {
    // Rewarded interstitials are the exception to filling: load and show both answer LoadFailed
    // within the call, with an empty message.
    if (onAdLoaded) onAdLoaded(RewardResult{RewardResult::Type::LoadFailed, ""});
}

void StandInAdsNetworkHelper::ShowInterstitialRewarded(AdPlacement::Type, RewardDelegate onAdClosed) {
    if (onAdClosed) onAdClosed(RewardResult{RewardResult::Type::LoadFailed, ""});
}

void StandInAdsNetworkHelper::Reward(AdPlacement::Type, RewardDelegate onFinish) {
    StartCoroutine(After(1.0f, [onFinish] {
        if (onFinish) onFinish(RewardResult{RewardResult::Type::Finished, ""});
    }));
}

void StandInAdsNetworkHelper::RequestAppOpenAd(AdPlacement::Type, RewardDelegate onAdLoaded) {
    if (onAdLoaded) onAdLoaded(RewardResult{RewardResult::Type::Finished, ""});
}

void StandInAdsNetworkHelper::ShowAppOpenAd(AdPlacement::Type, InterstitialDelegate onAdClosed) {
    StartCoroutine(After(0.0f, [onAdClosed] {
        if (onAdClosed) onAdClosed(true);
    }));
}
