/*
 * Keeps a record per advert format: the base holds the state and the placement, and each derived
 * record adds the callbacks its format answers through. Nothing here moves the state or checks the
 * order of its changes; the code that owns the record does that with SetState. Where there is a
 * CanShow, it accepts Ready alone, so an advert that is still loading or already showing is
 * refused.
 */
#pragma once
// The records a network adapter keeps for the advert of each format it is loading or showing.
#include "ads/AdsDelegates.h"

namespace Korvalen::AdsMediation {

enum class AdObjectState { None = 0, Loading = 1, Ready = 2, Showing = 3, Shown = 4, Closed = 5, LoadFailed = 6, ShowFailed = 7 };

class AdObject {
public:
    AdObjectState state = AdObjectState::None;
    // A default-constructed record gets 0 from Type's own default, a number none of the
    // AdPlacement constants uses.
    AdPlacement::Type adPlacementType;

    AdObjectState State() const { return state; }
    void SetState(AdObjectState s) { state = s; }
    AdPlacement::Type AdPlacementType() const { return adPlacementType; }
    void SetAdPlacementType(AdPlacement::Type p) { adPlacementType = p; }

protected:
    AdObject() = default;
    explicit AdObject(AdPlacement::Type placement) : adPlacementType(placement) {}
};

class InterstitialAdObject : public AdObject {
public:
    AdsManagerDelegates::InterstitialDelegate onAdLoaded, onAdClosed, onAdDisplay;
    InterstitialAdObject() = default;
    InterstitialAdObject(AdPlacement::Type placement, AdsManagerDelegates::InterstitialDelegate onAdLoaded)
        : AdObject(placement), onAdLoaded(std::move(onAdLoaded)) {}
    bool CanShow() const { return state == AdObjectState::Ready; }
};

class RewardAdObject : public AdObject {
public:
    RewardDelegate onAdLoaded, onAdClosed;
    RewardAdObject() = default;
    // Unlike the interstitial record, the callback passed here is the close one; onAdLoaded stays
    // empty until it is set.
    RewardAdObject(AdPlacement::Type placement, RewardDelegate onAdClosed) : AdObject(placement), onAdClosed(std::move(onAdClosed)) {}
    bool CanShow() const { return state == AdObjectState::Ready; }
};

class BannerAdObject : public AdObject {
public:
    AdsManagerDelegates::InterstitialDelegate onAdLoaded;
    BannerAdObject() = default;
    BannerAdObject(AdPlacement::Type placement, AdsManagerDelegates::InterstitialDelegate onAdLoaded)
        : AdObject(placement), onAdLoaded(std::move(onAdLoaded)) {}
};

class AppOpenAdObject : public AdObject {
public:
    RewardDelegate onAdLoaded;
    AdsManagerDelegates::InterstitialDelegate onAdClosed;
    AppOpenAdObject() = default;
    AppOpenAdObject(AdPlacement::Type placement, RewardDelegate onAdLoaded) : AdObject(placement), onAdLoaded(std::move(onAdLoaded)) {}
    bool CanShow() const { return state == AdObjectState::Ready; }
};

}  // namespace Korvalen::AdsMediation
