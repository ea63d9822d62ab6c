#pragma once
// The game's ad network until the mediation adapter is part of it: every advert is filled at
// once and closes on the next frame, a rewarded advert earns its reward after a second of real
// time, and nothing is drawn. Registered as the mediation adapter's resource.
#include "ads/IAdsNetworkHelper.h"
#include "platform/engine.h"

class StandInAdsNetworkHelper : public Engine::Component, public IAdsNetworkHelper {
public:
    static void RegisterResource();

    using IAdsNetworkHelper::ShowBanner;
    using IAdsNetworkHelper::ShowInterstitial;
    void ShowBanner(AdPlacement::Type placement, InterstitialDelegate onAdLoaded) override;
    void ShowBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> bannerTransform, InterstitialDelegate onAdLoaded) override;
    void HideBanner() override {}
    void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) override;
    void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdDisplay, InterstitialDelegate onAdClosed) override;
    void RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded, bool showLoading) override;
    void RequestInterstitialRewardedNoShow(AdPlacement::Type placement, RewardDelegate onAdLoaded) override;
    void ShowInterstitialRewarded(AdPlacement::Type placement, RewardDelegate onAdClosed) override;
    void Reward(AdPlacement::Type placement, RewardDelegate onFinish) override;
    void RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded) override;
    void ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed) override;

private:
    Engine::Routine After(float seconds, std::function<void()> fn);
};
