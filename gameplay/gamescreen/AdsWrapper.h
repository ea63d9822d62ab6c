#pragma once
// The game's one entry for interstitials: the level gate of the current stage and the global
// spacing, resume adverts held off until the caller's continuation has run, then the ads
// manager.
#include <functional>

#include "ads/AdPlacement.h"
#include "framework/core/MMSingleton.h"

class AdsWrapper : public MMSingleton<AdsWrapper> {
public:
    using BoolAction = std::function<void(bool)>;

    // The continuation `onAdDisplay` runs once: true when an advert was displayed, false when
    // a gate refused or no advert could be shown. `onAdClose` hears the close.
    static void RequestAndShowInterstitial(AdPlacement::Type placement, BoolAction onAdDisplay, BoolAction onAdClose = nullptr);
};
