#pragma once
// The one facade through which the game shows adverts. A persistent component with one live
// instance; once initialised it drives the ad network adapters found among the application's
// resources. Every request passes its gates (initialised, the refusal hooks, the remote
// visibility rule of the placement), asks the placement's networks in priority order until one
// succeeds, and answers through its callbacks, possibly inside the call. The manager's clock
// (scaled game time since its creation) measures the spacing between adverts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdPlacement.h"
#include "ads/AdRequestOption.h"
#include "ads/AdsDelegates.h"
#include "ads/BannerTransform.h"
#include "ads/CustomMediation.h"
#include "ads/IAdsNetworkHelper.h"
#include "ads/MulticastRule.h"
#include "ads/RewardResult.h"
#include "platform/engine.h"

class AdsManager : public Engine::Component {
public:
    using InterstitialDelegate = AdsManagerDelegates::InterstitialDelegate;
    using BoolDelegate = AdsManagerDelegates::BoolDelegate;
    using NoAdsDelegate = AdsManagerDelegates::NoAdsDelegate;
    using NetworkList = AdsManagerDelegates::NetworkList;
    using HandleOnAdLoadFailed = AdsManagerDelegates::HandleOnAdLoadFailed;
    using HandleOnShowErrorMessage = AdsManagerDelegates::HandleOnShowErrorMessage;
    using AdRequestOption = Korvalen::AdsMediation::AdRequestOption;
    using BannerTransform = Korvalen::AdsMediation::BannerTransform;

    // Resource names of the adapters, in the order they are created.
    static constexpr const char* admobManagerResourcesPath = "AdmobManager";
    static constexpr const char* FANManagerResourcesPath = "FacebookAudienceNetworkHelper";
    static constexpr const char* vantorAdsManagerResourcesPath = "VantorAdsHelper";
    static constexpr const char* ISManagerResourcesPath = "IronSourceHelper";
    static constexpr const char* MAXAdHelperResourcesPath = "KorvRes/MAXAdsWrapper";
    // The resource the manager is created from on first use.
    static constexpr const char* ResourcePath = "AdsManager";

    // Initialise when created (the resource object may set it).
    bool initializeAutomatically = true;

    // Refusal hooks: each answers true to refuse every gated advert; the first true stops.
    std::vector<NoAdsDelegate> noAds;
    // Remote visibility rule (true hides the placement) and priority rule (a network list for
    // the placement, or none for the default order); the last rule added answers.
    MulticastRule<bool, AdPlacement::Type> configPlacementHideAds;
    MulticastRule<std::optional<NetworkList>, AdPlacement::Type> configPlacementAdsNetworkPriority;

    // The live instance.
    static Engine::Ref<AdsManager> instance;
    // The live instance, created from the "AdsManager" resource on first use.
    static AdsManager* Instance();
    static bool Initialized();
    // The network CustomMediation keeps; nothing in the game uses it.
    static CustomMediation::AD_NETWORK CurrentAdNetwork() { return CustomMediation::CurrentAdNetwork(); }
    static void SetCurrentAdNetwork(CustomMediation::AD_NETWORK network) {
        CustomMediation::SetCurrentAdNetwork(network);
    }

    // Global spacing of interstitials in seconds of the manager's clock.
    static inline float TIME_BETWEEN_ADS = 18.0f;
    static float TimeBetweenAppOpenAds();
    static void SetTimeBetweenAppOpenAds(float seconds);
    // A load without the loading overlay has no time limit in the adapters: the manager ends
    // it with failure after this many seconds of its clock.
    static inline float TIMEOUT_LOAD_INTERSTITIAL_NO_LOADING = 10.0f;
    // A shown advert whose close never arrives is given up after this many seconds of real time.
    static inline float TIMEOUT_ADVERT_CLOSE_SEC = 120.0f;

    // Shows or hides the loading overlay (the start-up routes it to the screen manager).
    static Engine::Action<bool> onToggleLoading;
    static bool LoadingActive();
    // Error hooks, installed by the game's error handler: (message, placement text) and
    // (outcome, placement text).
    static Engine::Action<const std::string&, const std::string&> onAdLoadFailed;
    static Engine::Action<const RewardResult&, const std::string&> showErrorMessage;

    // Events offered to other users of the manager.
    static Engine::Action<bool> OnInitializedEvent;
    static Engine::Action<AdPlacement::Type> OnInterAdLoadedEvent;
    static Engine::Action<AdPlacement::Type, const std::string&> OnInterAdLoadFailedEvent;
    static Engine::Action<AdPlacement::Type, bool> OnInterAdClosedEvent;
    static Engine::Action<AdPlacement::Type, const RewardResult&> OnRewardAdClosedEvent;
    static Engine::Action<AdPlacement::Type> OnAppOpenAdOpened;
    static Engine::Action<AdPlacement::Type> OnAppOpenAdClosed;

    // Creates the adapters found among the resources; runs once.
    void Initialize();
    // The gate of every banner, interstitial and app-open request: true refuses.
    bool DoNotShowAds(AdPlacement::Type placement);
    static bool HasNoInternet();
    IAdsNetworkHelper* GetAdsNetworkHelper(CustomMediation::AD_NETWORK network);
    // The placement's networks: the priority rule's list when it answers one, else the default.
    NetworkList GetAdsNetworkPriority(AdPlacement::Type placement);

    void ShowBanner(AdPlacement::Type placement, BoolDelegate onAdLoaded);
    void ShowBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> bannerTransform,
                    BoolDelegate onAdLoaded);
    void HideBanner();

    void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed);
    void ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdDisplay,
                          InterstitialDelegate onAdClosed);
    void RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded, bool showLoading);
    void RequestAndShowInterstitial(AdPlacement::Type placement, AdRequestOption option);
    // Whether the spacing since the last interstitial has passed: the placement's own remote
    // spacing when above 0, else TIME_BETWEEN_ADS.
    bool HasEnoughTimeBetweenInterstitial(std::optional<AdPlacement::Type> placement = std::nullopt);
    void UpdateLastTimeShowInter();
    float GetTimeSinceLastShowInterstitial() const;

    // Rewarded advert on the live instance; the loading overlay covers the whole flow.
    static void Reward(AdPlacement::Type placement, RewardDelegate onFinish);
    static void Reward(BoolDelegate onFinish, AdPlacement::Type placement);
    float GetTimeSinceLastShowRewardAd() const;

    void RequestAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdLoaded, bool showLoading);
    void ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed);
    bool HasEnoughTimeBetweenAppOpenAd() const;

    void RequestInterstitialRewardedNoShow(AdPlacement::Type placement, RewardDelegate onAdLoaded, bool showLoading);
    void ShowInterstitialRewarded(AdPlacement::Type placement, RewardDelegate onAdClosed);

    static void LogError(const std::string& message, const std::string& placement);
    static void ShowError(const RewardResult& result, const std::string& placement);

    // State.
    float ClockTime() const { return time; }
    std::optional<AdPlacement::Type> CurrentShowingBanner() const { return currentShowingBanner; }
    std::shared_ptr<BannerTransform> CurrentShowingBannerTransform() const { return currentShowingBannerTransform; }
    bool ShowingInterstitial() const { return showingInterstitial; }
    bool ShowingRewardAd() const { return showingRewardAd; }
    bool ShowingAppOpenAd() const { return showingAppOpenAd; }
    bool IsLoadingInterstitial() const { return isLoadingInterstitial; }
    bool IsLoadingAppOpenAd() const { return isLoadingAppOpenAd; }
    const NetworkList& DefaultAdsNetworkPriority() const { return defaultAdsNetworkPriority; }
    // An advert that showed was ended by this frame's return from the background.
    bool AdvertEndedByResumeThisFrame() const;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // An adapter and the component that carries it (for liveness).
    struct Helper {
        CustomMediation::AD_NETWORK network;
        IAdsNetworkHelper* helper;
        Engine::Ref<Engine::Component> component;
    };
    struct ShowWatch;

    std::vector<Helper> defaultAdsNetworkHelpers;
    // The adapters in use: after Initialize the same list as defaultAdsNetworkHelpers.
    std::vector<Helper> adsNetworkHelpers;
    NetworkList defaultAdsNetworkPriority;
    IAdsNetworkHelper* _FANHelper = nullptr;
    IAdsNetworkHelper* _adMobHelper = nullptr;
    IAdsNetworkHelper* _vantorAdsHelper = nullptr;
    IAdsNetworkHelper* _ironSourceHelper = nullptr;
    IAdsNetworkHelper* _MAXHelper = nullptr;
    IAdsNetworkHelper* currentAdsHelper = nullptr;
    IAdsNetworkHelper* currentRewardInterAdsHelper = nullptr;
    IAdsNetworkHelper* currentAppOpenAdsHelper = nullptr;

    bool isLoadingInterstitial = false;
    bool isLoadingAppOpenAd = false;
    float time = 0.0f;
    float timeLastShowInterstitial = -9999.0f;
    float timeLastShowAppOpenAd = -9999.0f;
    float timeLastShowRewardAd = -9999.0f;
    std::optional<AdPlacement::Type> currentShowingBanner;
    std::shared_ptr<BannerTransform> currentShowingBannerTransform;
    bool showingInterstitial = false;
    bool showingRewardAd = false;
    bool showingAppOpenAd = false;

    // Banner requests still waiting for their first answer, by placement.
    struct PendingBanner;
    std::vector<std::shared_ptr<PendingBanner>> _pendingBanners;
    // The adverts handed to an adapter and not yet closed.
    std::vector<std::shared_ptr<ShowWatch>> _showing;
    int _resumeEndedFrame = -1;

    bool IsLive(IAdsNetworkHelper* helper) const;
    // The remote visibility rule's answer for the placement; false when there is no rule.
    bool IsAdsHiddenRemoteConfig(AdPlacement::Type placement);
    static void ToggleLoading(bool active);
    void AddNetworkHelper(CustomMediation::AD_NETWORK network, IAdsNetworkHelper* helper);
    std::shared_ptr<ShowWatch> Watch(AdPlacement::Type placement, IAdsNetworkHelper::ShownAdvert kind,
                                     IAdsNetworkHelper* helper, std::function<void()> giveUp);
    // The one walk of every flow over the placement's networks, in priority order: `ask` makes
    // the request of one adapter, the walk waits for its answer (or until `giveUp` holds, then
    // it goes on to the next network) and stops at the first answer that `ends` accepts.
    template <class T>
    struct Answer;
    template <class T>
    struct Walk {
        T outcome{};                          // the last answer (or the starting outcome)
        IAdsNetworkHelper* helper = nullptr;  // the adapter whose answer ended the walk
    };
    template <class T>
    Engine::Routine WalkNetworks(AdPlacement::Type placement, std::shared_ptr<Walk<T>> walk,
                                 std::function<std::shared_ptr<Answer<T>>(IAdsNetworkHelper*)> ask,
                                 std::function<bool(Answer<T>&)> ends, std::function<bool()> giveUp = nullptr);
    Engine::Routine BannerRoutine(AdPlacement::Type placement, std::shared_ptr<BannerTransform> transform,
                                  std::shared_ptr<PendingBanner> pending);
    Engine::Routine InterstitialLoadRoutine(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                            bool showLoading);
    Engine::Routine RewardRoutine(AdPlacement::Type placement, RewardDelegate onFinish);
    Engine::Routine AppOpenLoadRoutine(AdPlacement::Type placement, InterstitialDelegate onAdLoaded, bool showLoading);
    Engine::Routine RewardInterLoadRoutine(AdPlacement::Type placement, RewardDelegate onAdLoaded, bool showLoading);
    Engine::Routine WatchRoutine(std::shared_ptr<ShowWatch> watch);
};
