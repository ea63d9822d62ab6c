#pragma once
// The callback types of the ads manager, shared with the network interface.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/CustomMediation.h"
#include "ads/RewardResult.h"

namespace AdsManagerDelegates {
using InterstitialDelegate = std::function<void(bool isSuccess)>;
using BoolDelegate = std::function<void(bool)>;
using NoAdsDelegate = std::function<bool()>;
using ConfigPlacementHideAds = std::function<bool(AdPlacement::Type)>;
using NetworkList = std::vector<CustomMediation::AD_NETWORK>;
using ConfigPlacementAdsNetworkPriority = std::function<std::optional<NetworkList>(AdPlacement::Type)>;
using HandleOnAdLoadFailed = std::function<void(const std::string& message, const std::string& placementID)>;
using HandleOnShowErrorMessage = std::function<void(const RewardResult& message, const std::string& placementID)>;
}  // namespace AdsManagerDelegates
