/*
 * Adapts the MAX SDK to the game's ad interface for interstitial, rewarded, banner and app-open
 * ads. A request creates an ad object holding the placement, state and callbacks, then calls the
 * SDK; the SDK's events later move that object's state, answer its callbacks and raise the
 * matching static event. The SDK may report on its own thread, so nearly all handlers go through
 * Queue and touch the ad objects on the main thread. Four banner handlers are raised directly and
 * read atomic copies instead. Initialize subscribes the handlers, and OnDestroy removes them
 * again.
 */
#include "ads/max/MAXAdsWrapper.h"

#include "ads/max/MAXAdID.h"
#include "platform/dispatcher.h"
#include "platform/sdk/SdkThread.h"

namespace Korvalen::AdsMediation::MAXWrapper {

using namespace Engine;
using Engine::Sdk::MaxSdk;
using Engine::Sdk::MaxSdkCallbacks;
using Config = std::optional<Engine::Sdk::MaxSdkConfiguration>;

namespace {
// A new world starts without an adapter, with the default limits and no subscribers.
const bool g_ResetHook = [] {
    // The constant exists for its initialiser, which registers the hook during static
    // initialisation, before a world needs it.
    Runtime::AddResetHook([] { MAXAdsWrapper::ResetForWorld(); });
    return true;
}();
}  // namespace

// ---- creation and start-up -------------------------------------------------------------------

void MAXAdsWrapper::Awake() {
    // The first adapter stays. A later copy destroys its own object and returns before it sets
    // itself as the instance or starts the SDK, so the SDK events aren't subscribed twice.
    if (MAXAdsWrapper* live = instance.get(); live && live != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    m_Self = this;
    Object::DontDestroyOnLoad(gameObject());
    if (initializeAutomatically) Initialize();
}

void MAXAdsWrapper::OnDestroy() {
    // The flag is cleared before the handlers are removed, so an initialised report arriving
    // during the removal already sees it. The handler holds its own share of the flag and can read
    // it even after the adapter is gone.
    m_Alive->store(false);
    for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
    m_Unsubscribe.clear();
}

void MAXAdsWrapper::Initialize() {
    // Any status but None means a start was already made, so a repeated call subscribes nothing a
    // second time.
    if (initializeStatus != InitializeStatus::None) return;
    // The SDK-initialised handler runs on the SDK's thread: the configuration is stored before
    // the status says so, and the waiters registered meanwhile are called after it.
    auto alive = m_Alive;
    // Subscribed before InitializeSdk, because the report may arrive while that call is still
    // running and would otherwise be missed.
    const SubscriptionId id = MaxSdkCallbacks::OnSdkInitializedEvent.Add([this, alive](const Engine::Sdk::MaxSdkConfiguration& c) {
        if (!alive->load()) return;
        _sdkConfiguration = c;
        initializeStatus.store(InitializeStatus::Successful);
        m_InitWaiters.Invoke(Config(c));
    });
    m_Unsubscribe.push_back([id] { MaxSdkCallbacks::OnSdkInitializedEvent.Remove(id); });
    MaxSdk::SetSdkKey(MAXAdID::SdkKey());
    MaxSdk::SetVerboseLogging(enableVerboseLogging);
    MaxSdk::InitializeSdk();
    // Only when still unstarted: a report that came in the meantime is not undone.
    InitializeStatus expected = InitializeStatus::None;
    // For example, if the report came during InitializeSdk the status is already Successful, the
    // exchange finds no None and leaves it. A plain store would put it back to Initializing, and
    // later CheckInitialized calls would wait for a report that has already passed.
    initializeStatus.compare_exchange_strong(expected, InitializeStatus::Initializing);
    InitializeInterstitialAdsCallbacks();
    InitializeBannerAds();
    InitializeRewardedAds();
    InitializeAOAds();
}

// Answers at once on the caller's thread when the outcome is known, with an empty configuration
// for a failure. Otherwise the callback waits for the initialised report and then runs on the
// SDK's thread, so it must queue its own game work.
void MAXAdsWrapper::CheckInitialized(std::function<void(const Config&)> callback) {
    const InitializeStatus status = initializeStatus.load();
    if (status == InitializeStatus::Failed) {
        if (callback) callback(std::nullopt);
        return;
    }
    if (status == InitializeStatus::Successful) {
        if (callback) callback(_sdkConfiguration);
        return;
    }
    if (!callback) return;
    // Registered first, then the status read again: a report that came between the two is
    // seen by the second read, one that comes later calls the waiter; never both.
    auto called = std::make_shared<std::atomic<bool>>(false);
    auto once = [callback, called](const Config& c) {
        // The exchange lets just the first caller through, even when the report and the second
        // status read below happen on two threads at the same moment.
        if (!called->exchange(true)) callback(c);
    };
    m_InitWaiters.Add(once);
    if (initializeStatus.load() == InitializeStatus::Successful) once(_sdkConfiguration);
}

void MAXAdsWrapper::QueueMainThreadExecution(std::function<void()> action) { Dispatcher::Enqueue(std::move(action)); }

void MAXAdsWrapper::ShowMediationDebugger() { MaxSdk::ShowMediationDebugger(); }

// Brings a handler's work to the main thread. The adapter is looked up when the work runs, not
// when it is queued, so work still waiting when the adapter is destroyed is dropped.
void MAXAdsWrapper::Queue(std::function<void(MAXAdsWrapper&)> work) {
    Ref<MAXAdsWrapper> self = m_Self;  // a plain copy: safe on the SDK's thread
    QueueMainThreadExecution([self, work] {
        if (MAXAdsWrapper* adapter = self.get()) work(*adapter);
    });
}

namespace {
// Subscribes `fn` to an SDK event and keeps the way to remove it.
template <class Event, class Fn>
void Subscribe(Event& event, std::vector<std::function<void()>>& unsubscribe, Fn fn) {
    const SubscriptionId id = event.Add(std::move(fn));
    // The event is held by reference, so it must outlive the adapter. The SDK's events are static
    // and do.
    unsubscribe.push_back([&event, id] { event.Remove(id); });
}
}  // namespace

// ---- current objects ---------------------------------------------------------------------------

std::shared_ptr<InterstitialAdObject> MAXAdsWrapper::GetCurrentInterAd(bool createIfMissing) {
    // The event handlers pass true and so get an object even when the SDK reports an ad that was
    // not requested here. The error log marks that case, and the new object has the default
    // placement.
    if (!currentInterstitialAd && createIfMissing) {
        Debug::LogError("currentInterstitialAd is null");
        Debug::Log("Creating new inter ad object");
        currentInterstitialAd = std::make_shared<InterstitialAdObject>();
    }
    return currentInterstitialAd;
}

std::shared_ptr<RewardAdObject> MAXAdsWrapper::GetCurrentRewardAd(bool createIfMissing) {
    if (!currentRewardAd && createIfMissing) {
        Debug::LogError("currentRewardAd is null.");
        Debug::Log("New ad will be created");
        currentRewardAd = std::make_shared<RewardAdObject>();
    }
    return currentRewardAd;
}

std::shared_ptr<BannerAdObject> MAXAdsWrapper::GetCurrentBannerAd(bool createIfMissing) {
    if (!currentBannerAd && createIfMissing) {
        Debug::LogError("currentBannerAd is null.");
        Debug::Log("New ad will be created");
        SetCurrentBanner(std::make_shared<BannerAdObject>());
    }
    return currentBannerAd;
}

void MAXAdsWrapper::SetCurrentBanner(std::shared_ptr<BannerAdObject> banner) {
    currentBannerAd = std::move(banner);
    // The placement is stored before the flag, so a thread that sees the flag set for a first
    // banner also finds its placement. Replace the banner through this method, or the direct
    // handlers will report an old placement.
    m_BannerPlacement.store(currentBannerAd ? static_cast<int32_t>(currentBannerAd->adPlacementType) : 0);
    m_HasBanner.store(static_cast<bool>(currentBannerAd));
}

// ---- SDK callbacks -----------------------------------------------------------------------------

void MAXAdsWrapper::InitializeInterstitialAdsCallbacks() {
    using I = MaxSdkCallbacks::Interstitial;
    // The pattern of these handlers: the SDK's thread copies the event data into the queued work,
    // and the main thread updates the state, then calls the ad's own callback, then raises the
    // static event. The state comes first so that a callback asking for the ad already sees the
    // new one.
    Subscribe(I::OnAdLoadedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {  // OnInterstitialLoadedEvent
            auto ad = a.GetCurrentInterAd(true);
            ad->state = AdObjectState::Ready;
            if (ad->onAdLoaded) ad->onAdLoaded(true);
            onInterAdLoadedEvent(ad->adPlacementType, info);
        });
    });
    Subscribe(I::OnAdLoadFailedEvent, m_Unsubscribe, [this](const std::string&, const ErrorInfo& error) {
        Queue([error](MAXAdsWrapper& a) {  // OnInterstitialLoadFailedEvent
            auto ad = a.GetCurrentInterAd(true);
            ad->state = AdObjectState::LoadFailed;
            if (ad->onAdLoaded) ad->onAdLoaded(false);
            onInterAdLoadFailedEvent(ad->adPlacementType, error);
            // The failure has been answered, so the timer is stopped. A successful load needs no
            // stop, because the timer ends by itself when it finds the state is no longer Loading.
            if (a.coTimeoutInterstitial) {
                a.StopCoroutine(a.coTimeoutInterstitial);
                a.coTimeoutInterstitial = Coroutine();
            }
        });
    });
    Subscribe(I::OnAdDisplayedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {  // OnInterstitialDisplayedEvent
            auto ad = a.GetCurrentInterAd(true);
            ad->state = AdObjectState::Shown;
            if (ad->onAdDisplay) ad->onAdDisplay(true);
            onInterAdDisplayedEvent(ad->adPlacementType, info);
        });
    });
    Subscribe(I::OnAdClickedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) { onInterAdClickedEvent(a.GetCurrentInterAd(true)->adPlacementType, info); });
    });
    Subscribe(I::OnAdHiddenEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {  // OnInterstitialHiddenEvent
            auto ad = a.GetCurrentInterAd(true);
            ad->state = AdObjectState::Closed;
            if (ad->onAdClosed) ad->onAdClosed(true);
            onInterAdHiddenEvent(ad->adPlacementType, info);
        });
    });
    Subscribe(I::OnAdDisplayFailedEvent, m_Unsubscribe, [this](const std::string&, const ErrorInfo& error, const AdInfo&) {
        Queue([error](MAXAdsWrapper& a) {  // OnInterstitialAdFailedToDisplayEvent
            auto ad = a.GetCurrentInterAd(true);
            // Both callbacks are answered, so a caller that passed just a close callback also
            // learns of the failure. The state leaves Showing before the close callback, which may
            // request the next ad; the local pointer keeps this one alive, and the event below
            // still reports its placement.
            if (ad->onAdDisplay) ad->onAdDisplay(false);
            ad->state = AdObjectState::ShowFailed;
            if (ad->onAdClosed) ad->onAdClosed(false);
            onInterAdDisplayFailedEvent(ad->adPlacementType, error);
        });
    });
    Subscribe(I::OnAdRevenuePaidEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) { onInterAdRevenuePaidEvent(a.GetCurrentInterAd(true)->adPlacementType, info); });
    });
}

void MAXAdsWrapper::InitializeBannerAds() {
    using B = MaxSdkCallbacks::Banner;
    Subscribe(B::OnAdLoadedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {  // OnBannerAdLoadedEvent
            auto ad = a.GetCurrentBannerAd(true);
            // A banner hidden through HideBanner is Closed, and a load that finishes afterwards
            // must not bring it back on screen. The static event is still raised for it.
            if (ad->state != AdObjectState::Closed) {
                ad->state = AdObjectState::Showing;
                if (ad->onAdLoaded) ad->onAdLoaded(true);
                MaxSdk::ShowBanner(MAXAdID::GetAdID(ad->adPlacementType));
            }
            onBannerAdLoadedEvent(ad->adPlacementType, info);
        });
    });
    Subscribe(B::OnAdLoadFailedEvent, m_Unsubscribe, [this](const std::string&, const ErrorInfo& error) {
        Queue([error](MAXAdsWrapper& a) {  // OnBannerAdLoadFailedEvent
            auto ad = a.GetCurrentBannerAd(true);
            // Repeated failures are reported once. Failure, failure, load, failure gives two
            // reports, because the load in between moves the state to Showing.
            if (ad->state == AdObjectState::LoadFailed) return;
            ad->state = AdObjectState::LoadFailed;
            if (ad->onAdLoaded) ad->onAdLoaded(false);
            onBannerAdLoadFailedEvent(ad->adPlacementType, error);
        });
    });
    // The direct handlers run on the SDK's thread: they read the current banner's placement
    // from its atomic copy; a missing banner object is made on the main thread.
    auto direct = [this](AdEvent& event) {
        // Each handler built here keeps a reference to its static event and raises it on the SDK's
        // thread, so subscribers of these four events must not touch the game directly.
        return [this, &event](const std::string&, const AdInfo& info) {
            // The new object is only queued here, so this call still reports the stored placement,
            // which is 0 while no banner is set.
            if (!m_HasBanner.load()) Queue([](MAXAdsWrapper& a) { a.GetCurrentBannerAd(true); });
            event(AdPlacement::Type(m_BannerPlacement.load()), info);
        };
    };
    Subscribe(B::OnAdClickedEvent, m_Unsubscribe, direct(onBannerAdClickedEvent));
    Subscribe(B::OnAdRevenuePaidEvent, m_Unsubscribe, direct(onBannerAdRevenuePaidEvent));
    Subscribe(B::OnAdExpandedEvent, m_Unsubscribe, direct(onBannerAdExpandedEvent));
    Subscribe(B::OnAdCollapsedEvent, m_Unsubscribe, direct(onBannerAdCollapsedEvent));
}

void MAXAdsWrapper::InitializeRewardedAds() {
    using R = MaxSdkCallbacks::Rewarded;
    Subscribe(R::OnAdLoadedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) { onRewardAdLoadedEvent(a.GetCurrentRewardAd(true)->adPlacementType, info); });
    });
    Subscribe(R::OnAdLoadFailedEvent, m_Unsubscribe, [this](const std::string&, const ErrorInfo& error) {
        Queue([error](MAXAdsWrapper& a) { onRewardAdLoadFailedEvent(a.GetCurrentRewardAd(true)->adPlacementType, error); });
    });
    // The SDK's rewarded displayed callback does nothing here.
    Subscribe(R::OnAdClickedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) { onRewardAdClickedEvent(a.GetCurrentRewardAd(true)->adPlacementType, info); });
    });
    Subscribe(R::OnAdRevenuePaidEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) { onRewardAdRevenuePaidEvent(a.GetCurrentRewardAd(true)->adPlacementType, info); });
    });
    Subscribe(R::OnAdHiddenEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {  // OnRewardedAdHiddenEvent
            auto ad = a.GetCurrentRewardAd(true);
            // Shown is set by the received-reward event, not by the ad appearing. An ad closed
            // while still Showing is therefore Canceled, and one closed after the reward is
            // Finished. The outcome must be taken before the state becomes Closed below.
            const auto outcome = ad->state == AdObjectState::Shown ? RewardResult::Type::Finished : RewardResult::Type::Canceled;
            if (ad->onAdClosed) ad->onAdClosed(RewardResult(outcome, ""));
            ad->state = AdObjectState::Closed;
            onRewardAdHiddenEvent(ad->adPlacementType, info);
        });
    });
    Subscribe(R::OnAdDisplayFailedEvent, m_Unsubscribe, [this](const std::string&, const ErrorInfo& error, const AdInfo&) {
        Queue([error](MAXAdsWrapper& a) {  // OnRewardedAdFailedToDisplayEvent
            auto ad = a.GetCurrentRewardAd(true);
            if (ad->onAdClosed) ad->onAdClosed(RewardResult(RewardResult::Type::LoadFailed, ""));
            onRewardAdDisplayFailedEvent(ad->adPlacementType, error);
        });
    });
    Subscribe(R::OnAdReceivedRewardEvent, m_Unsubscribe, [this](const std::string&, const Engine::Sdk::MaxReward&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {  // OnRewardedAdReceivedRewardEvent
            auto ad = a.GetCurrentRewardAd(true);
            // Marks the reward as earned, for the hidden handler to read. The player's callback is
            // not called until the ad closes.
            ad->state = AdObjectState::Shown;
            onRewardAdReceivedRewardEvent(ad->adPlacementType, info);
        });
    });
}

void MAXAdsWrapper::InitializeAOAds() {
    using A = MaxSdkCallbacks::AppOpen;
    Subscribe(A::OnAdLoadedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {  // AppOpen_OnAdLoadedEvent
            // Unlike the other formats, no object is made when none exists: the state and callback
            // steps are skipped, and the event is raised with the adapter's current app-open
            // placement.
            if (auto ad = a.appOpenAdObject) {
                ad->state = AdObjectState::Ready;
                // The callback is taken out before it is called, so neither the waiting request
                // routine nor a later load event can answer it again.
                if (auto answer = std::exchange(ad->onAdLoaded, nullptr)) answer(RewardResult(RewardResult::Type::Finished, ""));
            }
            onAOAdLoadedEvent(a.currentAppOpenAdPlacement, info);
        });
    });
    Subscribe(A::OnAdClickedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) { onAOAdClickedEvent(a.currentAppOpenAdPlacement, info); });
    });
    Subscribe(A::OnAdDisplayedEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {
            if (auto ad = a.appOpenAdObject) ad->state = AdObjectState::Shown;
            onAOAdDisplayEvent(a.currentAppOpenAdPlacement, info);
        });
    });
    Subscribe(A::OnAdDisplayFailedEvent, m_Unsubscribe, [this](const std::string&, const ErrorInfo& error, const AdInfo&) {
        Queue([error](MAXAdsWrapper& a) {
            if (auto ad = a.appOpenAdObject) {
                ad->state = AdObjectState::ShowFailed;
                if (ad->onAdClosed) ad->onAdClosed(false);
            }
            onAOAdDisplayFailedEvent(a.currentAppOpenAdPlacement, error);
        });
    });
    Subscribe(A::OnAdHiddenEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) {
            if (auto ad = a.appOpenAdObject) {
                ad->state = AdObjectState::Closed;
                if (ad->onAdClosed) ad->onAdClosed(true);
            }
            onAOAdHiddenEvent(a.currentAppOpenAdPlacement, info);
        });
    });
    Subscribe(A::OnAdLoadFailedEvent, m_Unsubscribe, [this](const std::string&, const ErrorInfo& error) {
        Queue([error](MAXAdsWrapper& a) {
            if (auto ad = a.appOpenAdObject) {
                ad->state = AdObjectState::LoadFailed;
                // Answers the caller as soon as the SDK reports the failure, without waiting for
                // the request routine to reach its time limit.
                if (auto answer = std::exchange(ad->onAdLoaded, nullptr)) answer(RewardResult(RewardResult::Type::LoadFailed, ""));
            }
            onAOAdLoadFailedEvent(a.currentAppOpenAdPlacement, error);
        });
    });
    Subscribe(A::OnAdRevenuePaidEvent, m_Unsubscribe, [this](const std::string&, const AdInfo& info) {
        Queue([info](MAXAdsWrapper& a) { onAOAdRevenuePaidEvent(a.currentAppOpenAdPlacement, info); });
    });
}

// ---- interstitial ------------------------------------------------------------------------------

void MAXAdsWrapper::RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded, bool showLoading) {
    // A loaded interstitial that has not been shown is kept and reported as loaded, whatever
    // placement asks, since the interstitial placements share one unit.
    if (currentInterstitialAd && currentInterstitialAd->state == AdObjectState::Ready) {
        if (onAdLoaded) onAdLoaded(true);
        return;
    }
    // The object is in place and marked Loading before the SDK is called, because the load
    // handlers act on the current object.
    currentInterstitialAd = std::make_shared<InterstitialAdObject>(placement, std::move(onAdLoaded));
    currentInterstitialAd->state = AdObjectState::Loading;
    MaxSdk::LoadInterstitial(MAXAdID::GetAdID(placement));
    // Without showLoading no time limit is set, and the answer comes from the SDK's events alone.
    if (showLoading) coTimeoutInterstitial = StartCoroutine(CoTimeoutLoadInterstitial(currentInterstitialAd));
}

// Gives up on one load after the time limit. The routine holds the ad it was started for, so a
// newer request that has replaced the current ad is not affected.
Engine::Routine MAXAdsWrapper::CoTimeoutLoadInterstitial(std::shared_ptr<InterstitialAdObject> ad) {
    co_await WaitForSeconds(TIMEOUT_LOADINTERAD_SEC);
    // With the default limit of 10 seconds, a load that finished after 4 has left the state Ready
    // and the routine ends silently; a load still open at 10 is marked failed and answered with
    // false.
    if (ad->state != AdObjectState::Loading) co_return;
    ad->state = AdObjectState::LoadFailed;
    // Emptying the callback means a load that arrives after the limit still turns the ad Ready for
    // a later show, but doesn't answer the caller a second time.
    if (auto answer = std::exchange(ad->onAdLoaded, nullptr)) answer(false);
    onInterAdSelfTimeoutEvent(ad->adPlacementType, std::string("Self Timeout"));
}

void MAXAdsWrapper::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    const std::string unit = MAXAdID::GetAdID(placement);
    // Both views must agree: the object's state says that this adapter has an unshown ad, and the
    // SDK says that its ad can still be displayed. Otherwise the caller gets false at once.
    if (currentInterstitialAd && currentInterstitialAd->state == AdObjectState::Ready && MaxSdk::IsInterstitialReady(unit)) {
        currentInterstitialAd->onAdClosed = std::move(onAdClosed);
        MaxSdk::ShowInterstitial(unit, placement.ToString());
        currentInterstitialAd->state = AdObjectState::Showing;
        return;
    }
    if (onAdClosed) onAdClosed(false);
}

void MAXAdsWrapper::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdDisplay, InterstitialDelegate onAdClosed) {
    const std::string unit = MAXAdID::GetAdID(placement);
    if (currentInterstitialAd && currentInterstitialAd->state == AdObjectState::Ready && MaxSdk::IsInterstitialReady(unit)) {
        currentInterstitialAd->onAdClosed = std::move(onAdClosed);
        currentInterstitialAd->onAdDisplay = std::move(onAdDisplay);
        MaxSdk::ShowInterstitial(unit, placement.ToString());
        currentInterstitialAd->state = AdObjectState::Showing;
        return;
    }
    // When nothing can be shown, the close callback is answered before the display callback, the
    // reverse of the order used when the SDK reports a display failure.
    if (onAdClosed) onAdClosed(false);
    if (onAdDisplay) onAdDisplay(false);
}

// ---- rewarded ----------------------------------------------------------------------------------

void MAXAdsWrapper::Reward(AdPlacement::Type placement, RewardDelegate onFinish) {
    // The new object replaces the former one, and later rewarded events act on it. The callback
    // goes to the object and to the routine as well, which calls it itself when no ad becomes
    // ready in time.
    currentRewardAd = std::make_shared<RewardAdObject>(placement, onFinish);
    StartCoroutine(CoReward(placement, std::move(onFinish)));
}

Engine::Routine MAXAdsWrapper::CoReward(AdPlacement::Type placement, RewardDelegate onFinish) {
    float timeout = TIMEOUT_LOADREWARDAD;
    const std::string unit = MAXAdID::GetAdID(placement);
    MaxSdk::LoadRewardedAd(unit);
    if (currentRewardAd) currentRewardAd->state = AdObjectState::Loading;
    const float interval = 0.4f;
    int waits = 0;
    // Without a network the wait is cut to 3 seconds rather than skipped, since an ad loaded
    // earlier may still become available.
    if (Application::internetReachability() == NetworkReachability::NotReachable) timeout = 3;
    // Time is counted in steps of 0.4 seconds. The default 12 gives 12 / 0.4 = 30 waits; offline,
    // 3 / 0.4 = 7.5 allows waits 0 to 7, so 8 waits or 3.2 seconds. An ad that is already ready is
    // shown without waiting.
    while (!MaxSdk::IsRewardedAdReady(unit) && timeout / interval > static_cast<float>(waits)) {
        co_await WaitForSecondsRealtime(interval);
        ++waits;
    }
    if (MaxSdk::IsRewardedAdReady(unit)) {
        // Set before the show call, so that closing the ad without a reward counts as canceled.
        if (currentRewardAd) currentRewardAd->state = AdObjectState::Showing;
        MaxSdk::ShowRewardedAd(unit, placement.ToString());
    } else if (onFinish) {
        onFinish(RewardResult(RewardResult::Type::LoadFailed, "Self timeout"));
    }
}

// This format is not offered by the adapter: the request and the show below both answer LoadFailed
// immediately, so callers are not left waiting.
void MAXAdsWrapper::RequestInterstitialRewardedNoShow(AdPlacement::Type, RewardDelegate onAdLoaded) {
    if (onAdLoaded) onAdLoaded(RewardResult(RewardResult::Type::LoadFailed, ""));
}

void MAXAdsWrapper::ShowInterstitialRewarded(AdPlacement::Type, RewardDelegate onAdClosed) {
    if (onAdClosed) onAdClosed(RewardResult(RewardResult::Type::LoadFailed, ""));
}

// ---- banner ------------------------------------------------------------------------------------

void MAXAdsWrapper::ShowBanner(AdPlacement::Type placement, InterstitialDelegate onAdLoaded) {
    ShowBanner(placement, std::make_shared<BannerTransform>(AdPosition::Bottom), std::move(onAdLoaded));
}

namespace {
Engine::Sdk::BannerPosition ToSdkPosition(AdPosition position) {
    using P = Engine::Sdk::BannerPosition;
    switch (position) {
        case AdPosition::Top: return P::TopCenter;
        case AdPosition::Bottom: return P::BottomCenter;
        case AdPosition::TopLeft: return P::TopLeft;
        case AdPosition::TopRight: return P::TopRight;
        case AdPosition::BottomLeft: return P::BottomLeft;
        case AdPosition::BottomRight: return P::BottomRight;
        case AdPosition::Center: return P::Centered;
        // A position without a case of its own is placed at the bottom centre, the same place as
        // Bottom.
        default: return P::BottomCenter;
    }
}
}  // namespace

void MAXAdsWrapper::ShowBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> bannerTransform,
                               InterstitialDelegate onAdLoaded) {
    // A banner of the same placement is reused unless its load failed. For a Closed one the SDK's
    // banner still exists, so it is shown again without being created. A failed banner or another
    // placement falls through and gets a new object.
    if (currentBannerAd && currentBannerAd->adPlacementType == placement && currentBannerAd->state != AdObjectState::LoadFailed) {
        if (currentBannerAd->state == AdObjectState::Closed) {
            if (onAdLoaded) onAdLoaded(true);
            MaxSdk::ShowBanner(MAXAdID::GetAdID(currentBannerAd->adPlacementType));
        }
        return;
    }
    // A missing transform means the bottom of the screen.
    const AdPosition position = bannerTransform ? bannerTransform->adPosition : AdPosition::Bottom;
    auto banner = std::make_shared<BannerAdObject>(placement, std::move(onAdLoaded));
    banner->state = AdObjectState::Loading;
    // Made current before CreateBanner, so that the banner events, including those raised on the
    // SDK's thread, report the new placement.
    SetCurrentBanner(banner);
    const std::string unit = MAXAdID::GetAdID(placement);
    MaxSdk::CreateBanner(unit, ToSdkPosition(position));
    MaxSdk::SetBannerBackgroundColor(unit, Color(0, 0, 0, 1));
}

void MAXAdsWrapper::HideBanner() {
    if (!currentBannerAd) return;
    MaxSdk::HideBanner(MAXAdID::GetAdID(currentBannerAd->adPlacementType));
    // Closed does two jobs: the loaded handler leaves the banner hidden, and ShowBanner knows that
    // it can be shown again without being created.
    currentBannerAd->state = AdObjectState::Closed;
}

// ---- app-open ----------------------------------------------------------------------------------

void MAXAdsWrapper::RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded) {
    StartCoroutine(Co_RequestAppOpenAd(placement, std::move(onAdLoaded)));
}

Engine::Routine MAXAdsWrapper::Co_RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded) {
    const std::string unit = MAXAdID::GetAdID(placement);
    // An ad that is already ready is reported at once, and the current object and placement stay
    // as they were.
    if (MaxSdk::IsAppOpenAdReady(unit)) {
        if (onAdLoaded) onAdLoaded(RewardResult(RewardResult::Type::Finished, ""));
        co_return;
    }
    currentAppOpenAdPlacement = placement;
    auto ad = std::make_shared<AppOpenAdObject>(placement, std::move(onAdLoaded));
    ad->state = AdObjectState::Loading;
    // The object is shared with the load handlers, which find it through this field, so it is set
    // before the load starts. The routine keeps its own pointer and answers its own caller even if
    // another request replaces the field.
    appOpenAdObject = ad;
    MaxSdk::LoadAppOpenAd(unit);
    float elapsed = 0;
    // Polls once per frame up to the limit, 4 seconds by default or about 240 frames at 60 per
    // second. A reported load failure doesn't end the loop, but it has already taken the callback,
    // so nothing is left to answer afterwards.
    while (elapsed < TIMEOUT_LOADING_APPOPENAD && !MaxSdk::IsAppOpenAdReady(unit)) {
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    // The first of the loaded callback, the load-failed callback and this end answers.
    if (auto answer = std::exchange(ad->onAdLoaded, nullptr))
        answer(RewardResult(MaxSdk::IsAppOpenAdReady(unit) ? RewardResult::Type::Finished : RewardResult::Type::Loading, ""));
}

void MAXAdsWrapper::ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    const std::string unit = MAXAdID::GetAdID(placement);
    // Readiness is asked of the SDK, not read from the object's state; the object is needed to
    // hold the close callback until the ad is hidden or fails to display.
    if (appOpenAdObject && MaxSdk::IsAppOpenAdReady(unit)) {
        appOpenAdObject->onAdClosed = std::move(onAdClosed);
        MaxSdk::ShowAppOpenAd(unit, placement.ToString());
        appOpenAdObject->state = AdObjectState::Showing;
        return;
    }
    if (onAdClosed) onAdClosed(false);
}

// ---- resource ----------------------------------------------------------------------------------

void MAXAdsWrapper::RegisterResource() {
    // Registers a builder under the resource path. It runs when the prefab is instantiated and
    // returns a new object carrying the adapter.
    Resources::RegisterPrefab("KorvRes/MAXAdsWrapper", [](Transform* parent) {
        GameObject* go = GameObject::Create("MAXAdsWrapper", parent);
        go->AddComponent<MAXAdsWrapper>();
        return go;
    });
}

// Puts the static state back to its starting values, as statics outlive a world: limits changed
// during one world return to 10, 12 and 4 seconds, and subscribers from it are no longer called. A
// new static event or limit must be added here too.
void MAXAdsWrapper::ResetForWorld() {
    instance = nullptr;
    TIMEOUT_LOADINTERAD_SEC = 10;
    TIMEOUT_LOADREWARDAD = 12;
    TIMEOUT_LOADING_APPOPENAD = 4;
    for (AdEvent* e : {&onInterAdLoadedEvent, &onInterAdDisplayedEvent, &onInterAdClickedEvent, &onInterAdHiddenEvent,
                       &onInterAdRevenuePaidEvent, &onRewardAdLoadedEvent, &onRewardAdDisplayedEvent, &onRewardAdClickedEvent,
                       &onRewardAdRevenuePaidEvent, &onRewardAdHiddenEvent, &onRewardAdReceivedRewardEvent, &onBannerAdLoadedEvent,
                       &onBannerAdClickedEvent, &onBannerAdRevenuePaidEvent, &onBannerAdExpandedEvent, &onBannerAdCollapsedEvent,
                       &onAOAdLoadedEvent, &onAOAdDisplayEvent, &onAOAdClickedEvent, &onAOAdHiddenEvent, &onAOAdRevenuePaidEvent})
        e->Clear();
    for (ErrorEvent* e : {&onInterAdLoadFailedEvent, &onInterAdDisplayFailedEvent, &onRewardAdLoadFailedEvent,
                          &onRewardAdDisplayFailedEvent, &onBannerAdLoadFailedEvent, &onAOAdLoadFailedEvent, &onAOAdDisplayFailedEvent})
        e->Clear();
    onInterAdSelfTimeoutEvent.Clear();
}

}  // namespace Korvalen::AdsMediation::MAXWrapper
