#pragma once
// The interface between the ads manager and one ad network adapter. An adapter is a component
// that also implements this interface. Every request is answered through its callbacks on the
// main thread, possibly inside the call; an empty callback is allowed and simply not called.
//   RequestInterstitialNoShow, RequestInterstitialRewardedNoShow, Reward, RequestAppOpenAd:
//     answered once.
//   ShowBanner: answered at least once (the first load), then again at later reloads.
//   ShowInterstitial, ShowAppOpenAd: onAdClosed(false) at once when nothing is ready.
#include <memory>

#include "ads/AdsDelegates.h"
#include "ads/BannerTransform.h"

class IAdsNetworkHelper {
public:
    using InterstitialDelegate = AdsManagerDelegates::InterstitialDelegate;
    using BannerTransform = Korvalen::AdsMediation::BannerTransform;

    virtual ~IAdsNetworkHelper() = default;

    // As the next with a new transform at the bottom.
    virtual void ShowBanner(AdPlacement::Type placement, InterstitialDelegate onAdLoaded) = 0;
    // onAdLoaded(true) when loaded and shown (at once when a hidden banner of the same placement
    // is shown again), onAdLoaded(false) when it fails to load.
    virtual void ShowBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> bannerTransform,
                            InterstitialDelegate onAdLoaded) = 0;
    // Hides the current banner, keeping it for a later ShowBanner of the same placement.
    virtual void HideBanner() = 0;
    // onAdClosed(true) when it closes; onAdClosed(false) at once when none is ready or on a
    // display failure.
    virtual void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) = 0;
    // As above, and onAdDisplay(true) when displayed. A display failure answers
    // onAdDisplay(false) then onAdClosed(false); none ready: onAdClosed(false) then
    // onAdDisplay(false), at once.
    virtual void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdDisplay,
                                  InterstitialDelegate onAdClosed) = 0;
    // onAdLoaded(true) when loaded (at once when one is ready), false on failure or time-out.
    virtual void RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                           bool showLoading) = 0;
    virtual void RequestInterstitialRewardedNoShow(AdPlacement::Type placement, RewardDelegate onAdLoaded) = 0;
    virtual void ShowInterstitialRewarded(AdPlacement::Type placement, RewardDelegate onAdClosed) = 0;
    // Loads and shows a rewarded advert; answers once: Finished, Canceled or LoadFailed.
    virtual void Reward(AdPlacement::Type placement, RewardDelegate onFinish) = 0;
    // Finished when loaded (at once when ready), LoadFailed on failure, Loading when the wait ran out.
    virtual void RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded) = 0;
    // onAdClosed(true) when it closes; onAdClosed(false) at once when none is ready or on a
    // display failure.
    virtual void ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed) = 0;

    // The kinds of advert whose flow waits for its close.
    enum class ShownAdvert { Interstitial, Rewarded, AppOpen };
    // Asked when the application returns from the background while a flow of this adapter
    // waits for its advert: whether that advert is still loading or on screen, or its
    // network's answer is on its way. False ends the flow once; an adapter that can tell what
    // its network reported before the advert went (a granted reward) answers that first. An
    // adapter that cannot tell keeps the flow.
    virtual bool AdvertStillShown(ShownAdvert kind) {
        (void)kind;
        return true;
    }
};
