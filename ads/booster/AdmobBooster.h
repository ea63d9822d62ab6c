#pragma once
// The booster's AdMob client: starts the SDK once, loads and shows interstitial and rewarded
// units by ad unit id, keeps at most one advert per unit id and re-raises the events of a shown
// advert under the request's name.
//
// Threads: the SDK answers on its own thread. The start-up answer and the load answers are
// handed to the main thread (the maps are only ever touched there, and an entry is in place
// before the request hears of it); so are the show answers and the per-advert events. Only the
// reward callback (OnRewardShow) runs where the SDK calls it.
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/booster/INetworkBooster.h"
#include "framework/core/Singleton.h"
#include "platform/admob_sdk.h"
#include "platform/engine/Action.h"
#include "platform/engine/SyncAction.h"

namespace Tollvik::AdsManager {

class AdmobBooster : public INetworkBooster,
                     public Tollvik::Core::Singleton<AdmobBooster>,
                     public std::enable_shared_from_this<AdmobBooster> {
public:
    std::atomic<bool> _initalize{false};
    // Per ad unit id, the last advert loaded or being loaded (none: in flight or failed).
    std::optional<std::map<std::string, std::shared_ptr<Engine::Sdk::Admob::InterstitialAd>>> _interAds;
    std::optional<std::map<std::string, std::shared_ptr<Engine::Sdk::Admob::RewardedAd>>> _rewardAds;

    static inline Engine::Action<const std::string&, std::shared_ptr<Engine::Sdk::Admob::InterstitialAd>> OnInterLoaded;
    static inline Engine::Action<const std::string&, const Engine::Sdk::Admob::LoadAdError&> OnInterLoadFail;
    static inline Engine::Action<const std::string&, const Engine::Sdk::Admob::AdValue&> OnInterAdPaid;
    static inline Engine::Action<const std::string&> OnInterAdImpressionRecorded, OnInterAdClicked,
        OnInterAdFullScreenContentOpened, OnInterAdFullScreenContentClosed;
    static inline Engine::Action<const std::string&, const Engine::Sdk::Admob::AdError&> OnInterAdFullScreenContentFailed;
    static inline Engine::Action<const std::string&, std::shared_ptr<Engine::Sdk::Admob::RewardedAd>> OnRewardLoaded;
    static inline Engine::Action<const std::string&, const Engine::Sdk::Admob::LoadAdError&> OnRewardLoadFail;
    static inline Engine::Action<const std::string&, const Engine::Sdk::Admob::AdValue&> OnRewardAdPaid;
    static inline Engine::Action<const std::string&> OnRewardAdImpressionRecorded, OnRewardAdClicked,
        OnRewardAdFullScreenContentOpened, OnRewardAdFullScreenContentClosed;
    static inline Engine::Action<const std::string&, const Engine::Sdk::Admob::AdError&> OnRewardAdFullScreenContentFailed;
    static inline Engine::SyncAction<const std::string&, const Engine::Sdk::Admob::Reward&> OnRewardShow;

    void Initalize() override;
    void LoadInterstitial(const std::string& id, AdRequestOptionPtr option) override;
    void ShowInterstitial(const std::string& id, AdRequestOptionPtr option) override;
    void LoadReward(const std::string& id, AdRequestOptionPtr option) override;
    void ShowReward(const std::string& id, AdRequestOptionPtr option) override;

    static void RegisterInterAdEvent(const std::string& name, const std::shared_ptr<Engine::Sdk::Admob::InterstitialAd>& ad);
    static void RegisterRewardAdEvent(const std::string& name, const std::shared_ptr<Engine::Sdk::Admob::RewardedAd>& ad);

    // A fresh client and no listeners (a new world).
    static void ResetForWorld();

private:
    void LoadInterstitialFromNetwork(const std::string& id, AdRequestOptionPtr option);
};

}  // namespace Tollvik::AdsManager
