#pragma once
// A booster network client: starts its SDK, loads and shows interstitial and rewarded units by
// ad unit id. Every load is answered once through the request's onAdLoaded, every show once
// through its onAdClose.
#include <string>

#include "ads/booster/AdRequestOption.h"

namespace Tollvik::AdsManager {

class INetworkBooster {
public:
    virtual ~INetworkBooster() = default;
    virtual void Initalize() = 0;
    virtual void LoadInterstitial(const std::string& id, AdRequestOptionPtr option) = 0;
    virtual void ShowInterstitial(const std::string& id, AdRequestOptionPtr option) = 0;
    virtual void LoadReward(const std::string& id, AdRequestOptionPtr option) = 0;
    virtual void ShowReward(const std::string& id, AdRequestOptionPtr option) = 0;
};

}  // namespace Tollvik::AdsManager
