/*
 * Connects the AppLovin MAX SDK to the game's ad placements. It keeps one current object per
 * format, which holds the advert's state and the caller's callbacks. Requests change that object
 * and call MaxSdk; the SDK's answers arrive on its own thread, are mostly queued to the main
 * thread through Format::On, update the object, call its callbacks and then raise a static event
 * with the placement. Coroutines limit how long callers wait for a load. Initialize subscribes to
 * the SDK events, so it has to run before adverts are requested.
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
    // initialisation, without an explicit call.
    Runtime::AddResetHook([] { MAXAdsWrapper::ResetForWorld(); });
    return true;
}();
}  // namespace

// ---- creation and start-up -------------------------------------------------------------------

void MAXAdsWrapper::Awake() {
    // A second adapter removes its own game object and returns before it touches instance, so the
    // first one stays in charge together with its subscriptions and current adverts.
    if (MAXAdsWrapper* live = instance.get(); live && live != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    // Must be set before Initialize: queued SDK callbacks reach the adapter only through this Ref,
    // and their work is dropped while it is null.
    m_Self = this;
    Object::DontDestroyOnLoad(gameObject());
    if (initializeAutomatically) Initialize();
}

void MAXAdsWrapper::OnDestroy() {
    // The flag goes down first, so an SDK-initialised report that starts from here on returns
    // before it uses the adapter. After that the stored closures remove each subscription.
    m_Alive->store(false);
    for (auto& unsubscribe : m_Unsubscribe) unsubscribe();
    m_Unsubscribe.clear();
}

void MAXAdsWrapper::Initialize() {
    // Any status other than None means the start-up has begun or ended, so a repeated call does
    // not subscribe the handlers twice.
    if (initializeStatus != InitializeStatus::None) return;
    // The SDK-initialised handler runs on the SDK's thread: the configuration is stored before
    // the status says so, and the waiters registered meanwhile are called after it.
    auto alive = m_Alive;
    const SubscriptionId id =
        MaxSdkCallbacks::OnSdkInitializedEvent.Add([this, alive](const Engine::Sdk::MaxSdkConfiguration& c) {
            // The flag is read through the handler's own shared pointer, so the test works even
            // when the adapter no longer exists.
            if (!alive->load()) return;
            _sdkConfiguration = c;
            initializeStatus.store(InitializeStatus::Successful);
            m_InitWaiters.Invoke(Config(c));
        });
    m_Unsubscribe.push_back([id] { MaxSdkCallbacks::OnSdkInitializedEvent.Remove(id); });
    // The key and the logging choice have to be in place before InitializeSdk, and the handler
    // above is added earlier still, so that a quick report is not missed.
    MaxSdk::SetSdkKey(MAXAdID::SdkKey());
    MaxSdk::SetVerboseLogging(enableVerboseLogging);
    MaxSdk::InitializeSdk();
    // Only when still unstarted: a report that came in the meantime is not undone.
    InitializeStatus expected = InitializeStatus::None;
    initializeStatus.compare_exchange_strong(expected, InitializeStatus::Initializing);
    InitializeInterstitialAdsCallbacks();
    InitializeBannerAds();
    InitializeRewardedAds();
    InitializeAOAds();
}

void MAXAdsWrapper::CheckInitialized(std::function<void(const Config&)> callback) {
    // With a final status the callback runs at once on the caller's thread. Otherwise it runs
    // later on the thread that reports the initialisation, so callers must cope with both.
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
        // exchange returns the former value: the first caller gets false and runs the callback, a
        // second one gets true and stops. This holds even when both arrive at the same moment on
        // two threads.
        if (!called->exchange(true)) callback(c);
    };
    m_InitWaiters.Add(once);
    if (initializeStatus.load() == InitializeStatus::Successful) once(_sdkConfiguration);
}

void MAXAdsWrapper::QueueMainThreadExecution(std::function<void()> action) { Dispatcher::Enqueue(std::move(action)); }

void MAXAdsWrapper::ShowMediationDebugger() { MaxSdk::ShowMediationDebugger(); }

void MAXAdsWrapper::Queue(std::function<void(MAXAdsWrapper&)> work, bool outcome) {
    Ref<MAXAdsWrapper> self = m_Self;  // a plain copy: safe on the SDK's thread
    std::shared_ptr<std::atomic<int>> pending = outcome ? m_PendingOutcomes : nullptr;
    // Raised on the calling thread before the work is queued and lowered on the main thread just
    // before the work runs. In between, AdvertStillShown sees a count above zero and does not
    // declare the advert gone. The count is lowered even if the adapter has been destroyed, and
    // the shared pointer keeps it valid until then.
    if (pending) pending->fetch_add(1);
    QueueMainThreadExecution([self, pending, work] {
        if (pending) pending->fetch_sub(1);
        if (MAXAdsWrapper* adapter = self.get()) work(*adapter);
    });
}

namespace {
// Subscribes `fn` to an SDK event and keeps the way to remove it.
template <class Event, class Fn>
void Subscribe(Event& event, std::vector<std::function<void()>>& unsubscribe, Fn fn) {
    // The closure keeps the event by reference, so the event has to outlive the adapter's list.
    // The id names this one handler, and other subscribers stay.
    const SubscriptionId id = event.Add(std::move(fn));
    unsubscribe.push_back([&event, id] { event.Remove(id); });
}
}  // namespace

// ---- current objects ---------------------------------------------------------------------------

namespace {
// The format's current object; when there is none and `createIfMissing`, the two logs and a new
// empty object that `keep` makes current.
template <class Ad, class Keep>
std::shared_ptr<Ad> CurrentAd(const std::shared_ptr<Ad>& current, bool createIfMissing, const char* missing,
                              const char* creating, Keep keep) {
    // With createIfMissing false the result may be null, and the caller has to test it.
    if (current || !createIfMissing) return current;
    Debug::LogError(missing);
    Debug::Log(creating);
    auto made = std::make_shared<Ad>();
    // Stored before it is returned, so the callbacks that follow find the same object instead of
    // creating and logging another.
    keep(made);
    return made;
}
}  // namespace

std::shared_ptr<InterstitialAdObject> MAXAdsWrapper::GetCurrentInterAd(bool createIfMissing) {
    return CurrentAd(currentInterstitialAd, createIfMissing, "currentInterstitialAd is null",
                     "Creating new inter ad object", [this](auto ad) { currentInterstitialAd = ad; });
}

std::shared_ptr<RewardAdObject> MAXAdsWrapper::GetCurrentRewardAd(bool createIfMissing) {
    return CurrentAd(currentRewardAd, createIfMissing, "currentRewardAd is null.", "New ad will be created",
                     [this](auto ad) { currentRewardAd = ad; });
}

std::shared_ptr<BannerAdObject> MAXAdsWrapper::GetCurrentBannerAd(bool createIfMissing) {
    return CurrentAd(currentBannerAd, createIfMissing, "currentBannerAd is null.", "New ad will be created",
                     [this](auto ad) { SetCurrentBanner(ad); });
}

void MAXAdsWrapper::SetCurrentBanner(std::shared_ptr<BannerAdObject> banner) {
    currentBannerAd = std::move(banner);
    // The SDK thread must not read currentBannerAd itself, so the placement and the presence of a
    // banner are copied into atomics. Replace the banner only through this method, or the copies
    // go stale and banner events carry the wrong placement.
    m_BannerPlacement.store(currentBannerAd ? static_cast<int32_t>(currentBannerAd->adPlacementType) : 0);
    m_HasBanner.store(static_cast<bool>(currentBannerAd));
}

// ---- SDK callbacks -----------------------------------------------------------------------------

namespace {
// The record a handler passes on: the first argument of the callback of that type.
template <class Record, class First, class... Rest>
const Record& Pick(const First& first, const Rest&... rest) {
    // Chosen at compile time. For arguments (error, info) and Record = AdInfo the first type
    // differs, so the call repeats with (info) and returns it. A callback without such an argument
    // does not compile.
    if constexpr (std::is_same_v<First, Record>)
        return first;
    else
        return Pick<Record>(rest...);
}
}  // namespace

// The queued handlers of one format: on the main thread each finds the format's current object,
// does its work on it (work answering false raises no event) and raises the static event with
// the placement.
template <class Ad>
struct MAXAdsWrapper::Format {
    MAXAdsWrapper* adapter;
    std::shared_ptr<Ad> (*current)(MAXAdsWrapper&);  // none: no work, the event only
    // Is given a null object when there is no current one, so it needs an answer for that case.
    AdPlacement::Type (*placement)(MAXAdsWrapper&, const Ad*);

    // `outcome`: the callback decides how a shown advert ends (its close, display failure or
    // reward); while it is on its way the advert counts as still on screen.
    template <class SdkEvent, class Record>
    void On(SdkEvent& sdkEvent, Engine::SyncAction<AdPlacement::Type, const Record&>& event,
            std::function<bool(MAXAdsWrapper&, Ad&)> work = nullptr, bool outcome = false) const {
        // The handler captures copies of the fields and not the Format, which is a local of the
        // subscribing method and is gone when callbacks arrive. The static event is captured by
        // reference.
        Subscribe(sdkEvent, adapter->m_Unsubscribe,
                  [a = adapter, cur = current, place = placement, &event, work, outcome](const std::string&,
                                                                                         const auto&... args) {
                      // Copied here because the arguments are references that need not outlive the
                      // SDK's call, while the queued work runs later.
                      Record record = Pick<Record>(args...);
                      a->Queue(
                          [record, cur, place, &event, work](MAXAdsWrapper& w) {
                              // Looked up when the queue runs, so the callback acts on the object
                              // that is current then. Holding the shared pointer keeps the object
                              // alive even if one of its callbacks starts a new request that
                              // replaces it.
                              std::shared_ptr<Ad> ad = cur(w);
                              // Without an object the work is skipped but the event is still
                              // raised.
                              if (ad && work && !work(w, *ad)) return;
                              event(place(w, ad.get()), record);
                          },
                          outcome);
                  });
    }
};

namespace {
template <class Ad>
AdPlacement::Type PlacementOf(MAXAdsWrapper&, const Ad* ad) {
    // Placement 0 stands for no object.
    return ad ? ad->adPlacementType : AdPlacement::Type(0);
}
// Taken from the adapter and not from the object, since app-open callbacks may find no object. It
// holds the placement of the last request that started a load.
AdPlacement::Type AppOpenPlacement(MAXAdsWrapper& a, const AppOpenAdObject*) { return a.currentAppOpenAdPlacement; }
// An interstitial or app-open advert hidden: it closed, as shown.
template <class Ad>
bool Closed(MAXAdsWrapper&, Ad& ad) {
    // The state changes before the callback runs, so a callback that asks for the next
    // interstitial does not see this one as still on screen.
    ad.state = AdObjectState::Closed;
    if (ad.onAdClosed) ad.onAdClosed(true);
    return true;
}
}  // namespace

void MAXAdsWrapper::InitializeInterstitialAdsCallbacks() {
    using I = MaxSdkCallbacks::Interstitial;
    using Ad = InterstitialAdObject;
    const Format<Ad> f{this, [](MAXAdsWrapper& a) { return a.GetCurrentInterAd(true); }, &PlacementOf<Ad>};
    f.On(I::OnAdLoadedEvent, onInterAdLoadedEvent, [](MAXAdsWrapper&, Ad& ad) {
        // Also applies to a load that arrives after the self timeout. The timeout has emptied
        // onAdLoaded by then, so the caller is not answered twice, and the late advert can still
        // be shown by ShowInterstitial.
        ad.state = AdObjectState::Ready;
        if (ad.onAdLoaded) ad.onAdLoaded(true);
        return true;
    });
    f.On(I::OnAdLoadFailedEvent, onInterAdLoadFailedEvent, [](MAXAdsWrapper& a, Ad& ad) {
        ad.state = AdObjectState::LoadFailed;
        if (ad.onAdLoaded) ad.onAdLoaded(false);
        // A failed load needs no timeout any more. After a successful load the coroutine keeps
        // waiting and ends at its own test of the state.
        if (a.coTimeoutInterstitial) {
            a.StopCoroutine(a.coTimeoutInterstitial);
            a.coTimeoutInterstitial = Coroutine();
        }
        return true;
    });
    f.On(I::OnAdDisplayedEvent, onInterAdDisplayedEvent, [](MAXAdsWrapper&, Ad& ad) {
        ad.state = AdObjectState::Shown;
        if (ad.onAdDisplay) ad.onAdDisplay(true);
        return true;
    });
    f.On(I::OnAdClickedEvent, onInterAdClickedEvent);
    f.On(I::OnAdHiddenEvent, onInterAdHiddenEvent, Closed<Ad>, true);
    f.On(
        I::OnAdDisplayFailedEvent, onInterAdDisplayFailedEvent,
        [](MAXAdsWrapper&, Ad& ad) {
            // The advert never appeared, yet onAdClosed is answered too, so a game flow that waits
            // only for the close can go on.
            if (ad.onAdDisplay) ad.onAdDisplay(false);
            ad.state = AdObjectState::ShowFailed;
            if (ad.onAdClosed) ad.onAdClosed(false);
            return true;
        },
        true);
    f.On(I::OnAdRevenuePaidEvent, onInterAdRevenuePaidEvent);
}

void MAXAdsWrapper::InitializeBannerAds() {
    using B = MaxSdkCallbacks::Banner;
    using Ad = BannerAdObject;
    const Format<Ad> f{this, [](MAXAdsWrapper& a) { return a.GetCurrentBannerAd(true); }, &PlacementOf<Ad>};
    f.On(B::OnAdLoadedEvent, onBannerAdLoadedEvent, [](MAXAdsWrapper&, Ad& ad) {
        // HideBanner may have come while the banner was loading. Closed is kept then and the
        // banner stays hidden, but the static event is still raised.
        if (ad.state != AdObjectState::Closed) {
            ad.state = AdObjectState::Showing;
            if (ad.onAdLoaded) ad.onAdLoaded(true);
            MaxSdk::ShowBanner(MAXAdID::GetAdID(ad.adPlacementType));
        }
        return true;
    });
    // Repeated failures are silent.
    f.On(B::OnAdLoadFailedEvent, onBannerAdLoadFailedEvent, [](MAXAdsWrapper&, Ad& ad) {
        // Returning false makes Format::On skip the static event. The first failure is reported;
        // those that follow in the same state are not.
        if (ad.state == AdObjectState::LoadFailed) return false;
        ad.state = AdObjectState::LoadFailed;
        if (ad.onAdLoaded) ad.onAdLoaded(false);
        return true;
    });
    // The direct handlers run on the SDK's thread: they read the current banner's placement
    // from its atomic copy; a missing banner object is made on the main thread.
    auto direct = [this](AdEvent& event) {
        return [this, &event](const std::string&, const AdInfo& info) {
            // The object is made later on the main thread, so this first event still goes out with
            // the placement read from the atomic, which is 0 without a banner.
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
    using Ad = RewardAdObject;
    const Format<Ad> f{this, [](MAXAdsWrapper& a) { return a.GetCurrentRewardAd(true); }, &PlacementOf<Ad>};
    // No work is attached to the load callbacks, because CoReward polls IsRewardedAdReady and
    // answers a load that takes too long itself.
    f.On(R::OnAdLoadedEvent, onRewardAdLoadedEvent);
    f.On(R::OnAdLoadFailedEvent, onRewardAdLoadFailedEvent);
    // The SDK's rewarded displayed callback does nothing here.
    f.On(R::OnAdClickedEvent, onRewardAdClickedEvent);
    f.On(R::OnAdRevenuePaidEvent, onRewardAdRevenuePaidEvent);
    f.On(
        R::OnAdHiddenEvent, onRewardAdHiddenEvent,
        [](MAXAdsWrapper&, Ad& ad) {
            // For a rewarded advert Shown means that the reward was granted, not that the advert
            // was displayed. Reward and then close gives Finished; a close while still Showing
            // gives Canceled. The outcome is worked out before the state becomes Closed.
            const auto outcome =
                ad.state == AdObjectState::Shown ? RewardResult::Type::Finished : RewardResult::Type::Canceled;
            if (ad.onAdClosed) ad.onAdClosed(RewardResult(outcome, ""));
            ad.state = AdObjectState::Closed;
            return true;
        },
        true);
    f.On(
        R::OnAdDisplayFailedEvent, onRewardAdDisplayFailedEvent,
        [](MAXAdsWrapper&, Ad& ad) {
            // The caller gets LoadFailed here as well, so this result covers both an advert that
            // did not load and one that could not be displayed.
            if (ad.onAdClosed) ad.onAdClosed(RewardResult(RewardResult::Type::LoadFailed, ""));
            return true;
        },
        true);
    f.On(
        R::OnAdReceivedRewardEvent, onRewardAdReceivedRewardEvent,
        [](MAXAdsWrapper&, Ad& ad) {
            // Only records the reward; the caller is answered when the advert closes. It counts as
            // an outcome because AdvertStillShown must not decide between Finished and Canceled
            // while this record is still queued.
            ad.state = AdObjectState::Shown;
            return true;
        },
        true);
}

void MAXAdsWrapper::InitializeAOAds() {
    using A = MaxSdkCallbacks::AppOpen;
    using Ad = AppOpenAdObject;
    // Unlike the other formats no object is created when one is missing. The callback then only
    // raises its event.
    const Format<Ad> f{this, [](MAXAdsWrapper& a) { return a.appOpenAdObject; }, &AppOpenPlacement};
    f.On(A::OnAdLoadedEvent, onAOAdLoadedEvent, [](MAXAdsWrapper&, Ad& ad) {
        ad.state = AdObjectState::Ready;
        // The member is emptied before the call, so neither the load-failed callback nor the end
        // of Co_RequestAppOpenAd can answer the same request again.
        if (auto answer = std::exchange(ad.onAdLoaded, nullptr)) answer(RewardResult(RewardResult::Type::Finished, ""));
        return true;
    });
    f.On(A::OnAdClickedEvent, onAOAdClickedEvent);
    f.On(A::OnAdDisplayedEvent, onAOAdDisplayEvent, [](MAXAdsWrapper&, Ad& ad) {
        ad.state = AdObjectState::Shown;
        return true;
    });
    f.On(
        A::OnAdDisplayFailedEvent, onAOAdDisplayFailedEvent,
        [](MAXAdsWrapper&, Ad& ad) {
            ad.state = AdObjectState::ShowFailed;
            // The same answer ShowAppOpenAd gives when no advert is ready, so callers handle one
            // kind of failure.
            if (ad.onAdClosed) ad.onAdClosed(false);
            return true;
        },
        true);
    f.On(A::OnAdHiddenEvent, onAOAdHiddenEvent, Closed<Ad>, true);
    f.On(A::OnAdLoadFailedEvent, onAOAdLoadFailedEvent, [](MAXAdsWrapper&, Ad& ad) {
        ad.state = AdObjectState::LoadFailed;
        if (auto answer = std::exchange(ad.onAdLoaded, nullptr))
            answer(RewardResult(RewardResult::Type::LoadFailed, ""));
        return true;
    });
    f.On(A::OnAdRevenuePaidEvent, onAOAdRevenuePaidEvent);
}

// ---- return from the background -----------------------------------------------------------------

bool MAXAdsWrapper::AdvertStillShown(ShownAdvert kind) {
    // An SDK answer that ends the advert is delivered but not yet applied on the main thread.
    if (m_PendingOutcomes->load() > 0) return true;
    // Both sides must agree: the object's state says the advert is up and the SDK confirms it for
    // that unit. A state left at Shown by a close that was never reported does not count as on
    // screen.
    auto onScreen = [](const AdObject* ad, bool (*showing)(const std::string&)) {
        if (!ad) return false;
        if (ad->state != AdObjectState::Showing && ad->state != AdObjectState::Shown) return false;
        return showing(MAXAdID::GetAdID(ad->adPlacementType));
    };
    switch (kind) {
        case ShownAdvert::Interstitial: return onScreen(currentInterstitialAd.get(), &MaxSdk::IsInterstitialShowing);
        case ShownAdvert::AppOpen: return onScreen(appOpenAdObject.get(), &MaxSdk::IsAppOpenAdShowing);
        case ShownAdvert::Rewarded: {
            RewardAdObject* ad = currentRewardAd.get();
            if (!ad) return false;
            if (ad->state == AdObjectState::Loading) return true;  // the wait answers it
            if (onScreen(ad, &MaxSdk::IsRewardedAdShowing)) return true;
            // Gone without its close: what the SDK reported stands, a granted reward included.
            if (ad->state == AdObjectState::Showing || ad->state == AdObjectState::Shown) {
                const auto outcome =
                    ad->state == AdObjectState::Shown ? RewardResult::Type::Finished : RewardResult::Type::Canceled;
                ad->state = AdObjectState::Closed;
                // The callback is taken out of the object, so a close reported late finds state
                // Closed and no callback. For example, state Shown with nothing on screen answers
                // Finished here, and a later hidden callback only raises its event.
                if (auto answer = std::exchange(ad->onAdClosed, nullptr)) answer(RewardResult(outcome, ""));
            }
            return false;
        }
    }
    return false;
}

// ---- interstitial ------------------------------------------------------------------------------

void MAXAdsWrapper::RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                              bool showLoading) {
    // A loaded interstitial is reused whatever placement it was requested for, and the new
    // callback is answered at once without being stored.
    if (currentInterstitialAd && currentInterstitialAd->state == AdObjectState::Ready) {
        if (onAdLoaded) onAdLoaded(true);
        return;
    }
    currentInterstitialAd = std::make_shared<InterstitialAdObject>(placement, std::move(onAdLoaded));
    currentInterstitialAd->state = AdObjectState::Loading;
    MaxSdk::LoadInterstitial(MAXAdID::GetAdID(placement));
    // The coroutine gets this very object, so it judges the load it was started for even after a
    // newer request has replaced the current one. Without showLoading there is no time limit, and
    // the answer depends on the SDK's callbacks.
    if (showLoading) coTimeoutInterstitial = StartCoroutine(CoTimeoutLoadInterstitial(currentInterstitialAd));
}

Engine::Routine MAXAdsWrapper::CoTimeoutLoadInterstitial(std::shared_ptr<InterstitialAdObject> ad) {
    co_await WaitForSeconds(TIMEOUT_LOADINTERAD_SEC);
    // Any other state means the load has already been answered, by success or by failure.
    if (ad->state != AdObjectState::Loading) co_return;
    ad->state = AdObjectState::LoadFailed;
    if (auto answer = std::exchange(ad->onAdLoaded, nullptr)) answer(false);
    onInterAdSelfTimeoutEvent(ad->adPlacementType, std::string("Self Timeout"));
}

void MAXAdsWrapper::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    const std::string unit = MAXAdID::GetAdID(placement);
    // Both the object and the SDK must be ready, and the SDK is asked about the unit of the
    // placement passed in. Otherwise the caller hears false at once and can go on without an
    // advert.
    if (currentInterstitialAd && currentInterstitialAd->state == AdObjectState::Ready &&
        MaxSdk::IsInterstitialReady(unit)) {
        currentInterstitialAd->onAdClosed = std::move(onAdClosed);
        MaxSdk::ShowInterstitial(unit);
        // From here AdvertStillShown treats the advert as possibly on screen; the displayed
        // callback later turns Showing into Shown.
        currentInterstitialAd->state = AdObjectState::Showing;
        return;
    }
    if (onAdClosed) onAdClosed(false);
}

void MAXAdsWrapper::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdDisplay,
                                     InterstitialDelegate onAdClosed) {
    const std::string unit = MAXAdID::GetAdID(placement);
    if (currentInterstitialAd && currentInterstitialAd->state == AdObjectState::Ready &&
        MaxSdk::IsInterstitialReady(unit)) {
        currentInterstitialAd->onAdClosed = std::move(onAdClosed);
        currentInterstitialAd->onAdDisplay = std::move(onAdDisplay);
        MaxSdk::ShowInterstitial(unit);
        currentInterstitialAd->state = AdObjectState::Showing;
        return;
    }
    // Here the close is answered before the display, while a display failure reported by the SDK
    // answers them the other way round. Callers should not rely on the order.
    if (onAdClosed) onAdClosed(false);
    if (onAdDisplay) onAdDisplay(false);
}

// ---- rewarded ----------------------------------------------------------------------------------

void MAXAdsWrapper::Reward(AdPlacement::Type placement, RewardDelegate onFinish) {
    // The callback is held twice. The object's copy answers how a shown advert ended, and the
    // coroutine's copy answers when no advert became ready in time.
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
    if (Application::internetReachability() == NetworkReachability::NotReachable) timeout = 3;
    // With the default limit 12 / 0.4 is 30, so at most 30 waits are made, about 12 seconds.
    // Without a network 3 / 0.4 is 7.5, and waits 0 to 7 pass the test, which makes 8 waits or 3.2
    // seconds.
    while (!MaxSdk::IsRewardedAdReady(unit) && timeout / interval > static_cast<float>(waits)) {
        co_await WaitForSecondsRealtime(interval);
        ++waits;
    }
    // Asked again because the loop also ends by time. An advert that became ready during the last
    // wait is still shown.
    if (MaxSdk::IsRewardedAdReady(unit)) {
        if (currentRewardAd) currentRewardAd->state = AdObjectState::Showing;
        MaxSdk::ShowRewardedAd(unit);
    } else if (onFinish) {
        onFinish(RewardResult(RewardResult::Type::LoadFailed, "Self timeout"));
    }
}

void MAXAdsWrapper::RequestInterstitialRewardedNoShow(AdPlacement::Type, RewardDelegate onAdLoaded) {
    // This adapter loads no rewarded interstitials. It answers with a failure at once so that a
    // waiting caller is not left hanging; ShowInterstitialRewarded does the same.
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
        // Positions without a counterpart fall back to the bottom, the same place ShowBanner picks
        // for a null transform.
        default: return P::BottomCenter;
    }
}
}  // namespace

void MAXAdsWrapper::ShowBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> bannerTransform,
                               InterstitialDelegate onAdLoaded) {
    if (currentBannerAd && currentBannerAd->adPlacementType == placement &&
        currentBannerAd->state != AdObjectState::LoadFailed) {
        // The same banner is not created twice. A hidden one is shown again and answered at once;
        // one that is loading or on screen is left alone, and onAdLoaded is not called. After
        // LoadFailed, or for another placement, a new banner is made below.
        if (currentBannerAd->state == AdObjectState::Closed) {
            if (onAdLoaded) onAdLoaded(true);
            MaxSdk::ShowBanner(MAXAdID::GetAdID(currentBannerAd->adPlacementType));
        }
        return;
    }
    const AdPosition position = bannerTransform ? bannerTransform->adPosition : AdPosition::Bottom;
    auto banner = std::make_shared<BannerAdObject>(placement, std::move(onAdLoaded));
    banner->state = AdObjectState::Loading;
    // Made current before CreateBanner, so the callbacks of the new banner find this object and
    // its placement. ShowBanner is not called here, because the loaded handler does it.
    SetCurrentBanner(banner);
    const std::string unit = MAXAdID::GetAdID(placement);
    MaxSdk::CreateBanner(unit, ToSdkPosition(position));
    MaxSdk::SetBannerBackgroundColor(unit, Color(0, 0, 0, 1));
}

void MAXAdsWrapper::HideBanner() {
    if (!currentBannerAd) return;
    MaxSdk::HideBanner(MAXAdID::GetAdID(currentBannerAd->adPlacementType));
    // Only hides: the object is kept for a later ShowBanner, and Closed stops a load that finishes
    // meanwhile from showing the banner.
    currentBannerAd->state = AdObjectState::Closed;
}

// ---- app-open ----------------------------------------------------------------------------------

void MAXAdsWrapper::RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded) {
    StartCoroutine(Co_RequestAppOpenAd(placement, std::move(onAdLoaded)));
}

Engine::Routine MAXAdsWrapper::Co_RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded) {
    const std::string unit = MAXAdID::GetAdID(placement);
    // An advert that is already loaded is answered without a new object, so appOpenAdObject and
    // the current placement stay as they were.
    if (MaxSdk::IsAppOpenAdReady(unit)) {
        if (onAdLoaded) onAdLoaded(RewardResult(RewardResult::Type::Finished, ""));
        co_return;
    }
    currentAppOpenAdPlacement = placement;
    auto ad = std::make_shared<AppOpenAdObject>(placement, std::move(onAdLoaded));
    ad->state = AdObjectState::Loading;
    // Must be current before the load starts, because the app-open handlers do not create a
    // missing object and would drop the result.
    appOpenAdObject = ad;
    MaxSdk::LoadAppOpenAd(unit);
    float elapsed = 0;
    // Frame times are added up until the limit. Running out of time does not cancel the load: the
    // caller hears Loading rather than LoadFailed, and a later loaded callback still sets the
    // object to Ready.
    while (elapsed < TIMEOUT_LOADING_APPOPENAD && !MaxSdk::IsAppOpenAdReady(unit)) {
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    // The first of the loaded callback, the load-failed callback and this end answers.
    if (auto answer = std::exchange(ad->onAdLoaded, nullptr))
        answer(RewardResult(MaxSdk::IsAppOpenAdReady(unit) ? RewardResult::Type::Finished : RewardResult::Type::Loading,
                            ""));
}

void MAXAdsWrapper::ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    const std::string unit = MAXAdID::GetAdID(placement);
    // The SDK alone decides whether the advert is ready; the object is needed to hold the close
    // callback and the state.
    if (appOpenAdObject && MaxSdk::IsAppOpenAdReady(unit)) {
        appOpenAdObject->onAdClosed = std::move(onAdClosed);
        MaxSdk::ShowAppOpenAd(unit);
        appOpenAdObject->state = AdObjectState::Showing;
        return;
    }
    if (onAdClosed) onAdClosed(false);
}

// ---- resource ----------------------------------------------------------------------------------

void MAXAdsWrapper::RegisterResource() {
    Resources::RegisterPrefab("KorvRes/MAXAdsWrapper", [](Transform* parent) {
        GameObject* go = GameObject::Create("MAXAdsWrapper", parent);
        // The prefab is a bare object with this component; Awake does the rest.
        go->AddComponent<MAXAdsWrapper>();
        return go;
    });
}

void MAXAdsWrapper::ResetForWorld() {
    // Cleared so that the next adapter's Awake takes over instead of destroying itself.
    instance = nullptr;
    // The defaults are seconds: 10 for an interstitial, 12 for a rewarded and 4 for an app-open
    // advert.
    TIMEOUT_LOADINTERAD_SEC = 10;
    TIMEOUT_LOADREWARDAD = 12;
    TIMEOUT_LOADING_APPOPENAD = 4;
    // The events are static and outlive any adapter, so subscribers from the old world would still
    // be called if they stayed. A new static event has to be added to one of these lists.
    for (AdEvent* e : {&onInterAdLoadedEvent,
                       &onInterAdDisplayedEvent,
                       &onInterAdClickedEvent,
                       &onInterAdHiddenEvent,
                       &onInterAdRevenuePaidEvent,
                       &onRewardAdLoadedEvent,
                       &onRewardAdDisplayedEvent,
                       &onRewardAdClickedEvent,
                       &onRewardAdRevenuePaidEvent,
                       &onRewardAdHiddenEvent,
                       &onRewardAdReceivedRewardEvent,
                       &onBannerAdLoadedEvent,
                       &onBannerAdClickedEvent,
                       &onBannerAdRevenuePaidEvent,
                       &onBannerAdExpandedEvent,
                       &onBannerAdCollapsedEvent,
                       &onAOAdLoadedEvent,
                       &onAOAdDisplayEvent,
                       &onAOAdClickedEvent,
                       &onAOAdHiddenEvent,
                       &onAOAdRevenuePaidEvent})
        e->Clear();
    for (ErrorEvent* e :
         {&onInterAdLoadFailedEvent, &onInterAdDisplayFailedEvent, &onRewardAdLoadFailedEvent,
          &onRewardAdDisplayFailedEvent, &onBannerAdLoadFailedEvent, &onAOAdLoadFailedEvent, &onAOAdDisplayFailedEvent})
        e->Clear();
    onInterAdSelfTimeoutEvent.Clear();
}

}  // namespace Korvalen::AdsMediation::MAXWrapper
