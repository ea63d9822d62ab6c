#pragma once
// The rewarded advert as the screens ask for it. The ads layer installs `reward`; without it a
// request answers LoadFailed "Disabled" at once.
#include <functional>

#include "ads/RewardResult.h"

class ScreenAds {
public:
    static constexpr int Common_Rewarded = 500;
    static inline std::function<void(int placement, RewardDelegate callback)> reward;
    static void Reward(int placement, RewardDelegate callback) {
        if (reward) {
            reward(placement, std::move(callback));
            return;
        }
        if (callback) callback(RewardResult{RewardResult::Type::LoadFailed, "Disabled"});
    }
};
