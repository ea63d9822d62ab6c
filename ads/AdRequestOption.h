#pragma once
// What an interstitial request answers through: the load, the close and the display, and
// whether the loading overlay covers the load.
#include "ads/AdsDelegates.h"

namespace Korvalen::AdsMediation {

struct AdRequestOption {
    AdsManagerDelegates::InterstitialDelegate onAdLoaded;
    AdsManagerDelegates::InterstitialDelegate onAdClosed;
    AdsManagerDelegates::InterstitialDelegate onAdDisplay;
    bool showLoading = false;

    AdRequestOption() = default;
    // onAdDisplay stays empty; callers set it afterwards when they want it.
    AdRequestOption(AdsManagerDelegates::InterstitialDelegate onAdLoaded, AdsManagerDelegates::InterstitialDelegate onAdClosed,
                    bool showLoading)
        : onAdLoaded(std::move(onAdLoaded)), onAdClosed(std::move(onAdClosed)), showLoading(showLoading) {}
};

}  // namespace Korvalen::AdsMediation
