#pragma once
// The game's entry for adverts, in its simple form: there is no advert, so every request
// answers at once as "not shown" and the banner stays away. Install() connects it to the
// gameplay's hooks and the palette's rewarded unlock.
#include <functional>

#include "ads/RewardResult.h"

class AdsWrapper {
public:
    using BoolCallback = std::function<void(bool)>;

    // onAdClose(false), then onAdDisplay(false).
    static void RequestAndShowInterstitial(int placement, BoolCallback onAdDisplay, BoolCallback onAdClose);
    // A rewarded advert: answers `source`'s outcome at once (no advert: LoadFailed "Disabled").
    static void Reward(int placement, RewardDelegate callback);
    static inline std::function<RewardResult()> source;
    static void Install();
};
