#pragma once
// Advertising callbacks turned into reports: analytics events ("ad_impression", "ad_show",
// "max_ecpm"), attribution revenue records, failures to the game's error hooks, and the revenue
// booster's price floors from the first mediation adverts that load.
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "platform/admob_sdk.h"
#include "platform/engine/Action.h"
#include "platform/mediation_sdk.h"

namespace Korvalen::AdsMediation::MAXWrapper {

class HandleMAXMessage {
public:
    static constexpr const char* ad_unit_id = "ad_unit_id";
    static constexpr const char* precision_type = "precision_type";
    static constexpr const char* ad_impression = "ad_impression";

    using AdInfo = Engine::Sdk::MaxAdInfo;
    using ErrorInfo = Engine::Sdk::MaxErrorInfo;

    // The start-up hook, once the first scene has loaded; a second call changes nothing.
    static void Initialize();

    static void OnInterAdLoadFailedEvent(AdPlacement::Type placement, const ErrorInfo& error);
    static void OnInterAdDisplayFailedEvent(AdPlacement::Type placement, const ErrorInfo& error);
    static void OnInterAdDisplayedEvent(AdPlacement::Type placement, const AdInfo& info);
    static void OnInterAdLoadedEvent(AdPlacement::Type placement, const AdInfo& info);
    static void OnRewardAdLoaded(AdPlacement::Type placement, const AdInfo& info);
    static void OnBannerAdLoaded(AdPlacement::Type placement, const AdInfo& info);
    static void OnAppOpenAdLoadedEvent(AdPlacement::Type placement, const AdInfo& info);
    static void OnInterAdRevenuePaidEvent(AdPlacement::Type placement, const AdInfo& info);
    static void OnRewardAdRevenuePaidEvent(AdPlacement::Type placement, const AdInfo& info);
    static void OnBannerAdRevenuePaidEvent(AdPlacement::Type placement, const AdInfo& info);
    static void OnAppOpenAdRevenuePaidEvent(AdPlacement::Type placement, const AdInfo& info);
    static void OnAdRevenuePaidEvent(AdPlacement::Type placement, const AdInfo& info);
    static void OnMaxAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    static void OnMaxInterAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& info);
    // Not subscribed.
    static void OnInterAdRequestedEvent(AdPlacement::Type) {}
    static void OnRewardAdRequested(AdPlacement::Type) {}
    static void OnBannerAdRequested(AdPlacement::Type) {}
    static void OnAppOpenAdRequestedEvent(AdPlacement::Type) {}

    // The three eCPM forms, each computed as its report needs.
    static float FloorOf(double revenue);          // (float)revenue * 1000 in single precision
    static float MaxShowEcpmOf(double revenue);    // revenue * 1000 in double, then single
    static float AdmobShowEcpmOf(int64_t micros);  // (float)(micros * 1000) / 1000000 in single

private:
    static inline std::vector<std::function<void()>> s_Unsubscribe;
};

}  // namespace Korvalen::AdsMediation::MAXWrapper

class HandleAdmobBooster {
public:
    static void Initialize();
    static void OnInterAdPaid(const std::string& name, const Engine::Sdk::Admob::AdValue& value);

private:
    static inline Engine::SubscriptionId s_Subscription = 0;
};
