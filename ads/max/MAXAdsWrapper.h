#pragma once
// The one adapter between the ads manager and the mediation SDK. It starts the SDK when created,
// keeps one current advert object per format, and hands every SDK callback to the main thread,
// where the format's work is done and the matching static event raised with the placement.
// The banner's click, revenue, expand and collapse events and the SDK-initialised handler run
// where the SDK calls them.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ads/AdObject.h"
#include "ads/IAdsNetworkHelper.h"
#include "platform/engine.h"
#include "platform/engine/SyncAction.h"
#include "platform/mediation_sdk.h"

namespace Korvalen::AdsMediation::MAXWrapper {

class MAXAdsWrapper : public Engine::Component, public IAdsNetworkHelper {
public:
    enum class InitializeStatus { None = 0, Initializing = 1, Failed = 2, Successful = 3 };

    using AdInfo = Engine::Sdk::MaxAdInfo;
    using ErrorInfo = Engine::Sdk::MaxErrorInfo;
    using AdEvent = Engine::SyncAction<AdPlacement::Type, const AdInfo&>;
    using ErrorEvent = Engine::SyncAction<AdPlacement::Type, const ErrorInfo&>;
    using TextEvent = Engine::SyncAction<AdPlacement::Type, const std::string&>;

    AdPlacement::Type currentAppOpenAdPlacement{0};
    std::shared_ptr<AppOpenAdObject> appOpenAdObject;
    std::shared_ptr<BannerAdObject> currentBannerAd;
    std::shared_ptr<RewardAdObject> currentRewardAd;
    bool initializeAutomatically = true;
    bool enableVerboseLogging = false;
    // Written by the SDK-initialised handler on the SDK's thread, read on the main thread.
    std::atomic<InitializeStatus> initializeStatus{InitializeStatus::None};
    std::shared_ptr<InterstitialAdObject> currentInterstitialAd;
    Engine::Coroutine coTimeoutInterstitial;
    // Stored before initializeStatus reads Successful, never written again.
    std::optional<Engine::Sdk::MaxSdkConfiguration> _sdkConfiguration;

    static inline Engine::Ref<MAXAdsWrapper> instance;
    static inline float TIMEOUT_LOADINTERAD_SEC = 10;
    static inline float TIMEOUT_LOADREWARDAD = 12;
    static inline float TIMEOUT_LOADING_APPOPENAD = 4;

    static inline AdEvent onInterAdLoadedEvent, onInterAdDisplayedEvent, onInterAdClickedEvent, onInterAdHiddenEvent,
        onInterAdRevenuePaidEvent;
    static inline ErrorEvent onInterAdLoadFailedEvent, onInterAdDisplayFailedEvent;
    static inline TextEvent onInterAdSelfTimeoutEvent;
    static inline AdEvent onRewardAdLoadedEvent, onRewardAdDisplayedEvent, onRewardAdClickedEvent,
        onRewardAdRevenuePaidEvent, onRewardAdHiddenEvent, onRewardAdReceivedRewardEvent;
    static inline ErrorEvent onRewardAdLoadFailedEvent, onRewardAdDisplayFailedEvent;
    static inline AdEvent onBannerAdLoadedEvent, onBannerAdClickedEvent, onBannerAdRevenuePaidEvent,
        onBannerAdExpandedEvent, onBannerAdCollapsedEvent;
    static inline ErrorEvent onBannerAdLoadFailedEvent;
    static inline AdEvent onAOAdLoadedEvent, onAOAdDisplayEvent, onAOAdClickedEvent, onAOAdHiddenEvent,
        onAOAdRevenuePaidEvent;
    static inline ErrorEvent onAOAdLoadFailedEvent, onAOAdDisplayFailedEvent;

    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    // Calls back once the SDK has reported its start-up: at once when it has, else where the
    // SDK reports it.
    void CheckInitialized(std::function<void(const std::optional<Engine::Sdk::MaxSdkConfiguration>&)> callback);
    static void QueueMainThreadExecution(std::function<void()> action);
    static void ShowMediationDebugger();

    // IAdsNetworkHelper
    void ShowBanner(AdPlacement::Type placement, InterstitialDelegate onAdLoaded) override;
    void ShowBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> bannerTransform,
                    InterstitialDelegate onAdLoaded) override;
    void HideBanner() override;
    void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) override;
    void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdDisplay,
                          InterstitialDelegate onAdClosed) override;
    void RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                   bool showLoading) override;
    void RequestInterstitialRewardedNoShow(AdPlacement::Type placement, RewardDelegate onAdLoaded) override;
    void ShowInterstitialRewarded(AdPlacement::Type placement, RewardDelegate onAdClosed) override;
    void Reward(AdPlacement::Type placement, RewardDelegate onFinish) override;
    void RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded) override;
    void ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed) override;
    // From the SDK: the format's current advert is on screen, or an SDK answer is on its way.
    // A rewarded advert gone without its close answers what the SDK reported (the reward).
    bool AdvertStillShown(ShownAdvert kind) override;

    std::shared_ptr<InterstitialAdObject> GetCurrentInterAd(bool createIfMissing);
    std::shared_ptr<RewardAdObject> GetCurrentRewardAd(bool createIfMissing);
    std::shared_ptr<BannerAdObject> GetCurrentBannerAd(bool createIfMissing);

    // The prefab resource "KorvRes/MAXAdsWrapper".
    static void RegisterResource();
    // Forgets the static events and limits (a new world).
    static void ResetForWorld();

private:
    void InitializeInterstitialAdsCallbacks();
    void InitializeBannerAds();
    void InitializeRewardedAds();
    void InitializeAOAds();
    // A queued SDK callback: the work runs on the main thread while the adapter lives.
    void Queue(std::function<void(MAXAdsWrapper&)> work, bool outcome = false);
    template <class Ad>
    struct Format;
    void SetCurrentBanner(std::shared_ptr<BannerAdObject> banner);

    Engine::Routine CoTimeoutLoadInterstitial(std::shared_ptr<InterstitialAdObject> ad);
    Engine::Routine CoReward(AdPlacement::Type placement, RewardDelegate onFinish);
    Engine::Routine Co_RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded);

    // What the SDK's thread may read of the current banner: its placement, or none.
    std::atomic<bool> m_HasBanner{false};
    std::atomic<int32_t> m_BannerPlacement{0};
    // Waiters of CheckInitialized, called by the SDK-initialised handler.
    Engine::SyncAction<const std::optional<Engine::Sdk::MaxSdkConfiguration>&> m_InitWaiters;
    // Our handlers on the SDK's events, removed when the adapter goes.
    std::vector<std::function<void()>> m_Unsubscribe;
    // This adapter, set on the main thread when it wakes; queued actions carry copies.
    Engine::Ref<MAXAdsWrapper> m_Self;
    // Shared with queued actions: reads false once the adapter is gone.
    std::shared_ptr<std::atomic<bool>> m_Alive = std::make_shared<std::atomic<bool>>(true);
    // SDK answers that end a shown advert, handed to the main thread and not yet applied.
    std::shared_ptr<std::atomic<int>> m_PendingOutcomes = std::make_shared<std::atomic<int>>(0);
};

// A button hook that opens the SDK's mediation debugger.
class DebugMAXButton : public Engine::Component {
public:
    void ShowMediationDebugger() { MAXAdsWrapper::ShowMediationDebugger(); }
};

}  // namespace Korvalen::AdsMediation::MAXWrapper
