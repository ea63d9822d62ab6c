/*
 * Creates and finds the one advert manager, builds its network adapters from resources, and
 * decides whether an advert may be asked for. Awake claims the instance and may run Initialize,
 * which has to come first because DoNotShowAds refuses until then. Each adapter is held both in a
 * pointer for its network and in a list: GetAdsNetworkHelper picks the pointer, then IsLive checks
 * it against the list. The request methods here answer inside the call. Flags, spacings and events
 * are static, so they belong to no single instance.
 */
#include "ads/AdsManager.h"

#include "ads/IAdsNetworkHelper.h"
#include "ads/RemoteConfigAdsPlacement.h"
#include "platform/format.h"

using namespace Engine;
using Korvalen::AdsMediation::AdPosition;

Ref<AdsManager> AdsManager::instance;
Action<bool> AdsManager::onToggleLoading;
Action<const std::string&, const std::string&> AdsManager::onAdLoadFailed;
Action<const RewardResult&, const std::string&> AdsManager::showErrorMessage;
Action<bool> AdsManager::OnInitializedEvent;
Action<AdPlacement::Type> AdsManager::OnInterAdLoadedEvent;
Action<AdPlacement::Type, const std::string&> AdsManager::OnInterAdLoadFailedEvent;
Action<AdPlacement::Type, bool> AdsManager::OnInterAdClosedEvent;
Action<AdPlacement::Type, const RewardResult&> AdsManager::OnRewardAdClosedEvent;
Action<AdPlacement::Type> AdsManager::OnAppOpenAdOpened;
Action<AdPlacement::Type> AdsManager::OnAppOpenAdClosed;

namespace {

bool g_Initialized = false;
bool g_LoadingActive = false;
float g_TimeBetweenAppOpenAds = 5.0f;

// Poll intervals of the waiting routines, in seconds of real time.
constexpr float BannerPoll = 0.3f;
constexpr float InterstitialPoll = 0.05f;
constexpr float RewardPoll = 0.3f;
constexpr float AppOpenPoll = 0.05f;

// The lambda runs while the program's statics are initialised, so the hook is registered without a
// call from elsewhere; the bool is there to give it something to initialise. A new static flag,
// setting or event needs its own line in the hook, or its value carries over the reset.
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] {
        AdsManager::instance = nullptr;
        g_Initialized = false;
        g_LoadingActive = false;
        g_TimeBetweenAppOpenAds = 5.0f;
        // These numbers repeat the initial values in the header, so change both together;
        // otherwise a reset leaves other spacings than a fresh start.
        AdsManager::TIME_BETWEEN_ADS = 18.0f;
        AdsManager::TIMEOUT_LOAD_INTERSTITIAL_NO_LOADING = 10.0f;
        AdsManager::TIMEOUT_ADVERT_CLOSE_SEC = 120.0f;
        AdsManager::onToggleLoading.Clear();
        AdsManager::onAdLoadFailed.Clear();
        AdsManager::showErrorMessage.Clear();
        AdsManager::OnInitializedEvent.Clear();
        AdsManager::OnInterAdLoadedEvent.Clear();
        AdsManager::OnInterAdLoadFailedEvent.Clear();
        AdsManager::OnInterAdClosedEvent.Clear();
        AdsManager::OnRewardAdClosedEvent.Clear();
        AdsManager::OnAppOpenAdOpened.Clear();
        AdsManager::OnAppOpenAdClosed.Clear();
    });
    return true;
}();

template <class F, class... A>
void Call(const F& f, A&&... args) {
    // Calling an empty std::function throws, so callers may leave out any callback that goes
    // through here.
    if (f) f(std::forward<A>(args)...);
}

// One answer slot of a waiting routine.
template <class T>
struct Answer {
    bool answered = false;
    bool abandoned = false;
    T value{};
};

}  // namespace

// An adapter and the component that carries it (for liveness).
struct AdsManager::Helper {
    CustomMediation::AD_NETWORK network;
    IAdsNetworkHelper* helper;
    Ref<Component> component;
};

// A banner routine still waiting for its first answer; later requests of its placement join.
struct AdsManager::PendingBanner {
    AdPlacement::Type placement;
    std::vector<BoolDelegate> joined;
};

// An advert handed to an adapter: its flow ends once, by the close, the bound of real time or
// the return from the background.
struct AdsManager::ShowWatch {
    AdPlacement::Type placement;
    IAdsNetworkHelper* helper = nullptr;
    bool ended = false;
    std::function<void()> giveUp;        // after the bound
    std::function<void()> endOnResume;   // the return from the background
};

// Prefers the prefab, which can carry its own settings, and falls back to a bare object when the
// prefab is missing or yields no manager. The static reference is assigned in Awake, not here.
AdsManager* AdsManager::Instance() {
    if (AdsManager* live = instance.get()) return live;
    if (auto prefab = Resources::Load<Prefab>(ResourcePath))
        if (auto* made = Instantiate<AdsManager>(*prefab)) return made;
    GameObject* go = GameObject::Create("AdsManager");
    return go->AddComponent<AdsManager>();
}

bool AdsManager::Initialized() { return g_Initialized; }
float AdsManager::TimeBetweenAppOpenAds() { return g_TimeBetweenAppOpenAds; }
void AdsManager::SetTimeBetweenAppOpenAds(float seconds) { g_TimeBetweenAppOpenAds = seconds; }
bool AdsManager::LoadingActive() { return g_LoadingActive; }

void AdsManager::Awake() {
    // A second manager removes its whole game object and returns before Initialize, so it neither
    // takes over the reference nor builds another set of adapters.
    if (instance && instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    // Set before Initialize, so that a handler of OnInitializedEvent calling Instance() gets this
    // manager instead of creating another.
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
    if (initializeAutomatically) Initialize();
}

void AdsManager::OnDestroy() {
    // The check keeps a duplicate that Awake discarded from clearing the reference to the live
    // manager.
    if (instance.get() == this) instance = nullptr;
}

void AdsManager::Update() { time += Time::deltaTime(); }

void AdsManager::Initialize() {
    if (g_Initialized) return;
    // Placed behind the guard so that the connection check is added once; it runs after hooks that
    // were added before initialisation.
    noAds.push_back(&AdsManager::HasNoInternet);
    defaultAdsNetworkHelpers.clear();
    defaultAdsNetworkPriority.clear();
    // The order of this table becomes the default priority, because adapters are appended as they
    // are found. If the FAN and IronSource resources are absent, the default is GoogleAdmob,
    // Vantor, AppLovinMAX.
    const std::pair<CustomMediation::AD_NETWORK, const char*> order[] = {
        {CustomMediation::AD_NETWORK::GoogleAdmob, admobManagerResourcesPath},
        {CustomMediation::AD_NETWORK::FAN, FANManagerResourcesPath},
        {CustomMediation::AD_NETWORK::Vantor, vantorAdsManagerResourcesPath},
        {CustomMediation::AD_NETWORK::IronSource, ISManagerResourcesPath},
        {CustomMediation::AD_NETWORK::AppLovinMAX, MAXAdHelperResourcesPath},
    };
    for (const auto& [network, path] : order) {
        auto prefab = Resources::Load<Prefab>(path);
        // A missing adapter is a normal case: it is logged and left out of the priority list, and
        // the next one is tried.
        if (!prefab) {
            Debug::Log(std::string(path) + " not found in Resources");
            continue;
        }
        GameObject* go = Instantiate(*prefab);
        IAdsNetworkHelper* helper = go ? go->GetComponent<IAdsNetworkHelper>() : nullptr;
        if (helper) AddNetworkHelper(network, helper);
    }
    // Set before the event, so requests made by its handlers pass the first gate of DoNotShowAds.
    // The event reports true even when no adapter was found.
    g_Initialized = true;
    OnInitializedEvent(true);
}

void AdsManager::AddNetworkHelper(CustomMediation::AD_NETWORK network, IAdsNetworkHelper* helper) {
    switch (network) {
        case CustomMediation::AD_NETWORK::GoogleAdmob: _adMobHelper = helper; break;
        case CustomMediation::AD_NETWORK::FAN: _FANHelper = helper; break;
        case CustomMediation::AD_NETWORK::Vantor: _vantorAdsHelper = helper; break;
        case CustomMediation::AD_NETWORK::IronSource: _ironSourceHelper = helper; break;
        case CustomMediation::AD_NETWORK::AppLovinMAX: _MAXHelper = helper; break;
        // None or an unknown number returns here, before the lists are touched, so the list and
        // the default priority stay in step.
        default: return;
    }
    // The cast goes sideways from the interface to the component base, and gives null for an
    // adapter that is not a component.
    defaultAdsNetworkHelpers.push_back({network, helper, dynamic_cast<Component*>(helper)});
    defaultAdsNetworkPriority.push_back(network);
}

// Looks for the address in the list without calling through the pointer, so a pointer kept from
// earlier can be tested. An adapter that was not registered counts as not live.
bool AdsManager::IsLive(IAdsNetworkHelper* helper) const {
    if (!helper) return false;
    for (const Helper& h : defaultAdsNetworkHelpers)
        if (h.helper == helper) return !h.component || static_cast<bool>(h.component.get());
    return false;
}

bool AdsManager::HasNoInternet() { return Application::internetReachability() == NetworkReachability::NotReachable; }

bool AdsManager::DoNotShowAds(AdPlacement::Type placement) {
    if (!g_Initialized) {
        Debug::LogError("AdsManager has not been initialized.");
        return true;
    }
    // Iterates over a copy, so a hook may add or remove hooks while it runs without invalidating
    // the loop.
    auto hooks = noAds;
    for (const NoAdsDelegate& hook : hooks)
        if (hook && hook()) return true;
    if (configPlacementHideAds && configPlacementHideAds.Invoke(placement)) return true;
    return false;
}

IAdsNetworkHelper* AdsManager::GetAdsNetworkHelper(CustomMediation::AD_NETWORK network) {
    IAdsNetworkHelper* helper = nullptr;
    switch (network) {
        case CustomMediation::AD_NETWORK::Vantor: helper = _vantorAdsHelper; break;
        case CustomMediation::AD_NETWORK::FAN: helper = _FANHelper; break;
        case CustomMediation::AD_NETWORK::GoogleAdmob: helper = _adMobHelper; break;
        case CustomMediation::AD_NETWORK::IronSource: helper = _ironSourceHelper; break;
        case CustomMediation::AD_NETWORK::AppLovinMAX: helper = _MAXHelper; break;
        default: break;
    }
    // Covers a network without a pointer of its own, one whose adapter was not found, and one
    // whose adapter is no longer live. The caller gets null in each case and must check for it
    // before use.
    if (!IsLive(helper)) {
        Debug::LogError(Format("Reference to ads Helper of {0} is null. Check if the ad network was included in switch/case or its "
                               "gameObject was instantiated correctly.",
                               CustomMediation::ToString(network)));
        return nullptr;
    }
    return helper;
}

AdsManager::NetworkList AdsManager::GetAdsNetworkPriority(AdPlacement::Type placement) {
    if (configPlacementAdsNetworkPriority)
        if (auto list = configPlacementAdsNetworkPriority.Invoke(placement)) return *list;
    return defaultAdsNetworkPriority;
}

void AdsManager::ToggleLoading(bool active) {
    // Recorded before the handler is looked for, so LoadingActive() follows the request even when
    // no overlay is attached.
    g_LoadingActive = active;
    if (onToggleLoading.empty()) {
        Debug::LogWarning(Format("Loading overlay should be toggled {0}. Assign a function to this Action or use Zarn library", active));
        return;
    }
    onToggleLoading(active);
}

void AdsManager::LogError(const std::string& message, const std::string& placement) { onAdLoadFailed(message, placement); }

void AdsManager::ShowError(const RewardResult& result, const std::string& placement) { showErrorMessage(result, placement); }

// ---- stubs filled in below ----
void AdsManager::ShowBanner(AdPlacement::Type placement, BoolDelegate onAdLoaded) {
    // The default transform is one shared object; changing it through this pointer would affect
    // other banners that use the default.
    ShowBanner(placement, BannerTransform::defaultValue(), std::move(onAdLoaded));
}
void AdsManager::ShowBanner(AdPlacement::Type, std::shared_ptr<BannerTransform>, BoolDelegate onAdLoaded) { Call(onAdLoaded, false); }
void AdsManager::HideBanner() {}
void AdsManager::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) { Call(onAdClosed, false); }
void AdsManager::ShowInterstitial(AdPlacement::Type, InterstitialDelegate onAdDisplay, InterstitialDelegate onAdClosed) {
    // The close is answered before the display, the order IAdsNetworkHelper sets for an
    // interstitial that is not ready.
    Call(onAdClosed, false);
    Call(onAdDisplay, false);
}
void AdsManager::RequestInterstitialNoShow(AdPlacement::Type, InterstitialDelegate onAdLoaded, bool) { Call(onAdLoaded, false); }
void AdsManager::RequestAndShowInterstitial(AdPlacement::Type, AdRequestOption option) {
    Call(option.onAdLoaded, false);
    Call(option.onAdClosed, false);
    Call(option.onAdDisplay, false);
}
// The spacing is inclusive: with 18 seconds and a last advert at 100, a clock of 117 refuses and
// 118 passes. The stamp starts at -9999, so the first advert does not wait.
bool AdsManager::HasEnoughTimeBetweenInterstitial(std::optional<AdPlacement::Type>) { return time - timeLastShowInterstitial >= TIME_BETWEEN_ADS; }
// Restarts the interstitial spacing from the current clock.
void AdsManager::UpdateLastTimeShowInter() { timeLastShowInterstitial = time; }
float AdsManager::GetTimeSinceLastShowInterstitial() const { return time - timeLastShowInterstitial; }
void AdsManager::Reward(AdPlacement::Type, RewardDelegate onFinish) { Call(onFinish, RewardResult{}); }
void AdsManager::Reward(BoolDelegate onFinish, AdPlacement::Type placement) {
    // Reduces the outcome to a bool that is true only for a finished advert. The callback is
    // captured by copy, so it outlives this call if the answer comes later.
    Reward(placement, [onFinish](RewardResult r) { Call(onFinish, r.IsFinished()); });
}
float AdsManager::GetTimeSinceLastShowRewardAd() const { return time - timeLastShowRewardAd; }
void AdsManager::RequestAppOpenAd(AdPlacement::Type, InterstitialDelegate onAdLoaded, bool) { Call(onAdLoaded, false); }
void AdsManager::ShowAppOpenAd(AdPlacement::Type, InterstitialDelegate onAdClosed) { Call(onAdClosed, false); }
// Uses its own stamp, so interstitials do not delay app-open adverts. With the initial 5 seconds
// and a last advert at 60, 64 refuses and 65 passes.
bool AdsManager::HasEnoughTimeBetweenAppOpenAd() const { return time - timeLastShowAppOpenAd >= g_TimeBetweenAppOpenAds; }
void AdsManager::RequestInterstitialRewardedNoShow(AdPlacement::Type, RewardDelegate onAdLoaded, bool) { Call(onAdLoaded, RewardResult{}); }
void AdsManager::ShowInterstitialRewarded(AdPlacement::Type, RewardDelegate onAdClosed) { Call(onAdClosed, RewardResult{}); }
// The stored frame starts at -1, which no frame count equals, so the answer is false until a frame
// is recorded, and true only during that frame.
bool AdsManager::AdvertEndedByResumeThisFrame() const { return _resumeEndedFrame == Time::frameCount(); }
void AdsManager::OnApplicationPause(bool) {}
