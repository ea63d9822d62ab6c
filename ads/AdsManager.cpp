/*
 * Sends advert requests to several ad network adapters and turns their answers into callbacks and
 * events. A request first passes its hiding checks; a coroutine then asks the networks in priority
 * order, one at a time, until an answer is accepted. For interstitial, app-open and rewarded
 * interstitial adverts the winning adapter is remembered, and the later show call goes to it, so a
 * load has to succeed before a show. Interstitial, app-open and rewarded shows are tracked in
 * _showing until the adapter closes them, a real-time bound passes, or the application returns and
 * finds them gone. Initialize must run first, since it creates the adapters.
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
// Seconds, compared with the manager's own time counter in HasEnoughTimeBetweenAppOpenAd.
float g_TimeBetweenAppOpenAds = 5.0f;

// The bool exists so that its initializer registers the hook during static initialization. Statics
// outlive a manager object, so the hook puts them back by hand; a new static or event in this
// class needs its own line here, or its old value or listeners carry over a reset.
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] {
        AdsManager::instance = nullptr;
        g_Initialized = false;
        g_LoadingActive = false;
        g_TimeBetweenAppOpenAds = 5.0f;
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

// Skips an empty std::function, which would throw if called. This is why callers may pass nullptr
// for callbacks they don't need.
template <class F, class... A>
void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

}  // namespace

// One answer slot of a waiting routine: the adapter's first answer, unless the routine has
// stopped listening. `co_await slot->Completed()` goes on at once when the answer came inside
// the call, else on the first frame after the answer (or after `giveUp` holds).
template <class T>
struct AdsManager::Answer {
    bool answered = false;
    // Set when the waiting side has moved on. Take then drops late answers, and the reward flow
    // also reads it as a sign to stop the walk.
    bool abandoned = false;
    T value{};

    // The returned callback owns the slot through `self`, so an adapter may answer long after the
    // routine has finished and still write to live memory. `self` must be the shared pointer to
    // this same slot.
    std::function<void(T)> Take(const std::shared_ptr<Answer>& self) {
        return [self](T v) {
            if (self->answered || self->abandoned) return;
            self->answered = true;
            self->value = std::move(v);
        };
    }
    // Answers `v` unless an answer came first; later answers are ignored.
    void Settle(T v) {
        // An earlier answer keeps its value: if the adapter gave Finished and a return from the
        // background then settles Canceled, the value stays Finished. The abandoned mark is set in
        // both cases.
        if (!answered) value = std::move(v);
        answered = true;
        abandoned = true;
    }
    // The awaiter keeps a plain pointer to this slot, so the caller must hold the shared pointer
    // for the whole wait, as WalkNetworks does in its frame. Without `giveUp` the wait has no time
    // limit.
    auto Completed(std::function<bool()> giveUp = nullptr) {
        struct Awaiter : WaitBase {
            Answer* slot;
            std::function<bool()> giveUp;
            bool await_ready() const noexcept { return slot->answered; }
            bool await_suspend(std::coroutine_handle<> h) {
                // The parked condition tests the answer first, so `giveUp` isn't asked, and can't
                // log a timeout, once an answer is in.
                return detail::ParkCurrent(h, WaitKind::Until, 0,
                                           [s = slot, g = giveUp] { return s->answered || (g && g()); });
            }
        };
        return Awaiter{{}, this, std::move(giveUp)};
    }
};

// Callers name the walk's routine before awaiting it: made inside the co_await expression, with
// its lambda temporaries, its frame is destroyed twice by the compiler in use.
template <class T>
Routine AdsManager::WalkNetworks(AdPlacement::Type placement, std::shared_ptr<Walk<T>> walk,
                                 std::function<std::shared_ptr<Answer<T>>(IAdsNetworkHelper*)> ask,
                                 std::function<bool(Answer<T>&)> ends, std::function<bool()> giveUp) {
    // A copy of the list: the walk spans many frames, and the priorities may change in the
    // meantime.
    const NetworkList networks = GetAdsNetworkPriority(placement);
    for (CustomMediation::AD_NETWORK network : networks) {
        // Looked up at the network's own turn, so an adapter destroyed while an earlier one was
        // being waited for is skipped.
        IAdsNetworkHelper* helper = GetAdsNetworkHelper(network);
        if (!helper) continue;
        std::shared_ptr<Answer<T>> answer = ask(helper);
        co_await answer->Completed(giveUp);
        if (!answer->answered) {  // given up: the next network
            // From here Take ignores this network's late answer, so it can't compete with the
            // network asked next.
            answer->abandoned = true;
            continue;
        }
        // Stored for refused answers too. When no network is accepted, the caller sees the last
        // answer received; a network that was given up leaves the earlier outcome in place.
        walk->outcome = answer->value;
        if (ends(*answer)) {
            // Set only for an accepted answer. A null helper after the walk is how the load
            // routines recognise failure.
            walk->helper = helper;
            break;
        }
    }
}

// A banner routine still waiting for its first answer; later requests of its placement join.
struct AdsManager::PendingBanner {
    AdPlacement::Type placement;
    // Holds the first requester's callback as well as those that joined later.
    std::vector<BoolDelegate> joined;
};

// An advert handed to an adapter: its flow ends once, by the close, the bound of real time or
// its loss while the application was in the background.
struct AdsManager::ShowWatch {
    AdPlacement::Type placement;
    IAdsNetworkHelper::ShownAdvert kind = IAdsNetworkHelper::ShownAdvert::Interstitial;
    IAdsNetworkHelper* helper = nullptr;
    bool ended = false;
    std::function<void()> giveUp;       // after the bound
    std::function<void()> endOnResume;  // gone while the application was away

    // Dropping the hooks also releases the callbacks they captured, even while the watch itself
    // stays listed for a moment.
    void End() {
        ended = true;
        giveUp = nullptr;
        endOnResume = nullptr;
    }
    // Ends the flow through `how` once (the hook may be the flow's own close, which ends the
    // watch too).
    void EndBy(std::function<void()> how) {
        // `how` is taken by value because callers pass one of this watch's own hooks. End clears
        // that member, and the copy keeps the function alive while it runs.
        if (ended) return;
        End();
        Call(how);
    }
};

// Returns the live manager or creates one, from the prefab when that loads, otherwise on a bare
// object with the member defaults. It doesn't write `instance` itself; Awake does.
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
    // A second manager removes its whole game object and returns before Initialize, so the first
    // one keeps its place and its adapters.
    if (instance && instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
    if (initializeAutomatically) Initialize();
}

void AdsManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the reference to
    // the live manager.
    if (instance.get() == this) instance = nullptr;
    // End rather than EndBy: the hooks are dropped without being run, so tearing down the manager
    // reports no closes of its own.
    for (const auto& watch : _showing) watch->End();
    _showing.clear();
}

// This counter adds up frame times and is the clock for the spacing checks and the load limit
// without overlay. WatchRoutine uses real time instead.
void AdsManager::Update() { time += Time::deltaTime(); }

void AdsManager::Initialize() {
    if (g_Initialized) return;
    // Makes a missing connection one of the reasons DoNotShowAds refuses. The rewarded flow
    // doesn't go through that check and tests the connection itself.
    noAds.push_back(&AdsManager::HasNoInternet);
    defaultAdsNetworkHelpers.clear();
    defaultAdsNetworkPriority.clear();
    // The array order becomes the default priority, because AddNetworkHelper appends to the
    // priority list as this loop goes.
    const std::pair<CustomMediation::AD_NETWORK, const char*> order[] = {
        {CustomMediation::AD_NETWORK::GoogleAdmob, admobManagerResourcesPath},
        {CustomMediation::AD_NETWORK::FAN, FANManagerResourcesPath},
        {CustomMediation::AD_NETWORK::Vantor, vantorAdsManagerResourcesPath},
        {CustomMediation::AD_NETWORK::IronSource, ISManagerResourcesPath},
        {CustomMediation::AD_NETWORK::AppLovinMAX, MAXAdHelperResourcesPath},
    };
    for (const auto& [network, path] : order) {
        auto prefab = Resources::Load<Prefab>(path);
        // A network is optional: without its prefab it gets no helper and no place in the default
        // priority.
        if (!prefab) {
            Debug::Log(std::string(path) + " not found in Resources");
            continue;
        }
        GameObject* go = Instantiate(*prefab);
        IAdsNetworkHelper* helper = go ? go->GetComponent<IAdsNetworkHelper>() : nullptr;
        if (!helper) continue;
        // The adapters live as long as the manager.
        Object::DontDestroyOnLoad(go);
        AddNetworkHelper(network, helper);
    }
    adsNetworkHelpers = defaultAdsNetworkHelpers;
    // Set before the event, so a listener can request adverts at once. It is also set when no
    // adapter was found; requests then fail in the walk.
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
        // Returns before the two lists are touched, so a network without a slot here can't enter
        // the default priority.
        default: return;
    }
    // The interface pointer alone can't tell whether its object still exists, so the component
    // behind it is stored too, for IsLive. An adapter that is not a Component gives null here and
    // counts as not live.
    defaultAdsNetworkHelpers.push_back({network, helper, dynamic_cast<Component*>(helper)});
    defaultAdsNetworkPriority.push_back(network);
}

// The pointer is compared with the registered ones and not dereferenced, so it may refer to an
// adapter that has since been destroyed. One that was not registered through AddNetworkHelper is
// not live.
bool AdsManager::IsLive(IAdsNetworkHelper* helper) const {
    if (!helper) return false;
    for (const Helper& h : defaultAdsNetworkHelpers)
        if (h.helper == helper) return static_cast<bool>(h.component.get());
    return false;
}

bool AdsManager::HasNoInternet() { return Application::internetReachability() == NetworkReachability::NotReachable; }

// True means refuse. The hooks are asked in order and the first true ends the search; the remote
// setting for the placement comes last.
bool AdsManager::DoNotShowAds(AdPlacement::Type placement) {
    if (!g_Initialized) {
        Debug::LogError("AdsManager has not been initialized.");
        return true;
    }
    // Iterates a copy, so a hook may add or remove hooks while it runs.
    auto hooks = noAds;
    for (const NoAdsDelegate& hook : hooks)
        if (hook && hook()) return true;
    return IsAdsHiddenRemoteConfig(placement);
}

bool AdsManager::IsAdsHiddenRemoteConfig(AdPlacement::Type placement) {
    // With no function assigned, nothing is hidden.
    return configPlacementHideAds && configPlacementHideAds.Invoke(placement);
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
    // Covers both a network that was not registered, whose slot is null, and an adapter destroyed
    // since.
    if (!IsLive(helper)) {
        Debug::LogError(
            Format("Reference to ads Helper of {0} is null. Check if the ad network was included in switch/case or its "
                   "gameObject was instantiated correctly.",
                   CustomMediation::ToString(network)));
        return nullptr;
    }
    return helper;
}

AdsManager::NetworkList AdsManager::GetAdsNetworkPriority(AdPlacement::Type placement) {
    // An answer without a list falls back to the default order. An empty list is a real answer: no
    // network is asked, and the walk ends without a helper.
    if (configPlacementAdsNetworkPriority)
        if (auto list = configPlacementAdsNetworkPriority.Invoke(placement)) return *list;
    return defaultAdsNetworkPriority;
}

void AdsManager::ToggleLoading(bool active) {
    // Stored before listeners run, and also when there are none, because ShowAppOpenAd refuses
    // while this is true.
    g_LoadingActive = active;
    if (onToggleLoading.empty()) {
        Debug::LogWarning(Format(
            "Loading overlay should be toggled {0}. Assign a function to this Action or use Zarn library", active));
        return;
    }
    onToggleLoading(active);
}

void AdsManager::LogError(const std::string& message, const std::string& placement) {
    onAdLoadFailed(message, placement);
}

void AdsManager::ShowError(const RewardResult& result, const std::string& placement) {
    showErrorMessage(result, placement);
}

// ---- Banner ----

void AdsManager::ShowBanner(AdPlacement::Type placement, BoolDelegate onAdLoaded) {
    ShowBanner(placement, BannerTransform::defaultValue(), std::move(onAdLoaded));
}

void AdsManager::ShowBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> bannerTransform,
                            BoolDelegate onAdLoaded) {
    if (currentShowingBanner) {
        Debug::Log("AdsManager: A banner is already being shown");
        return;
    }
    if (DoNotShowAds(placement)) {
        Call(onAdLoaded, false);
        return;
    }
    // A banner of this placement still loading: the request hears that load's answers.
    for (const auto& pending : _pendingBanners)
        if (pending->placement == placement) {
            // Only the callback is taken over; the load goes on with the transform of the first
            // request.
            if (onAdLoaded) pending->joined.push_back(std::move(onAdLoaded));
            return;
        }
    auto pending = std::make_shared<PendingBanner>();
    pending->placement = placement;
    if (onAdLoaded) pending->joined.push_back(std::move(onAdLoaded));
    StartCoroutine(
        BannerRoutine(placement, bannerTransform ? bannerTransform : BannerTransform::defaultValue(), pending));
}

Routine AdsManager::BannerRoutine(AdPlacement::Type placement, std::shared_ptr<BannerTransform> transform,
                                  std::shared_ptr<PendingBanner> pending) {
    _pendingBanners.push_back(pending);
    // The adapter keeps the callback below for later reloads and may call it when the manager is
    // gone, so it goes through a reference that can be tested.
    Ref<AdsManager> self = this;
    auto walk = std::make_shared<Walk<bool>>();
    Routine run = WalkNetworks<bool>(
        placement, walk,
        [self, pending, placement, transform](IAdsNetworkHelper* helper) {
            auto answer = std::make_shared<Answer<bool>>();
            // Every answer reaches the callbacks, also the adapter's later reloads.
            helper->ShowBanner(placement, transform, [self, answer, pending, placement, transform](bool ok) {
                // Only the first answer wakes the walk. Take isn't used because it would swallow
                // the later answers, which must still reach the callbacks.
                if (!answer->answered) {
                    answer->answered = true;
                    answer->value = ok;
                }
                // A callback may call ShowBanner for the same placement and so append to `joined`;
                // the copy keeps this loop valid.
                auto callbacks = pending->joined;
                for (const auto& cb : callbacks) Call(cb, ok);
                // Read after the callbacks, since one of them may have destroyed the manager.
                AdsManager* m = self.get();
                if (!m) return;
                // Clearing the record lets the next ShowBanner start a load instead of being
                // turned away as already showing.
                if (!ok) {
                    m->currentShowingBanner.reset();
                    m->currentShowingBannerTransform.reset();
                } else if (answer->abandoned) {
                    // A reload that succeeds after the first answer records the banner again.
                    m->currentShowingBanner = placement;
                    m->currentShowingBannerTransform = transform;
                }
            });
            return answer;
        },
        [](Answer<bool>& answer) {
            // Here the mark doesn't silence the adapter. It tells the callback above that the walk
            // has used the first answer, so a later success must record the banner itself.
            answer.abandoned = true;
            return answer.value;
        });
    co_await run;
    // Records the first success; the adapter's callback leaves that to this step because the slot
    // is not yet marked when it runs.
    if (walk->helper) {
        currentShowingBanner = placement;
        currentShowingBannerTransform = transform;
    }
    std::erase(_pendingBanners, pending);
}

void AdsManager::HideBanner() {
    if (!g_Initialized) return;
    // Every live adapter is told to hide, because the manager records the placement of the banner
    // but not which adapter shows it.
    for (const Helper& h : adsNetworkHelpers)
        if (IsLive(h.helper)) h.helper->HideBanner();
    currentShowingBanner.reset();
    currentShowingBannerTransform.reset();
}

// ---- Interstitial ----

std::shared_ptr<AdsManager::ShowWatch> AdsManager::Watch(AdPlacement::Type placement,
                                                         IAdsNetworkHelper::ShownAdvert kind, IAdsNetworkHelper* helper,
                                                         std::function<void()> giveUp) {
    // `giveUp` may be null at first: a close function that needs the watch can only be built
    // afterwards, and the caller then sets the hooks.
    auto watch = std::make_shared<ShowWatch>();
    watch->placement = placement;
    watch->kind = kind;
    watch->helper = helper;
    watch->giveUp = std::move(giveUp);
    _showing.push_back(watch);
    StartCoroutine(WatchRoutine(watch));
    return watch;
}

Routine AdsManager::WatchRoutine(std::shared_ptr<ShowWatch> watch) {
    // Real time, so the bound doesn't depend on the frame times that Update adds up.
    const float started = Time::realtimeSinceStartup();
    // Checked about once a second, so an ended watch can stay in _showing for up to about a
    // second. With a bound of 120 s, a check at 119.5 s waits once more and the advert is given up
    // at about 120.5 s.
    while (!watch->ended && Time::realtimeSinceStartup() - started < TIMEOUT_ADVERT_CLOSE_SEC)
        co_await WaitForSecondsRealtime(1.0f);
    std::erase(_showing, watch);
    if (watch->ended) co_return;
    Debug::LogWarning(Format("AdsManager: the advert of placement {0} never closed; given up after {1} s",
                             watch->placement.ToString(), TIMEOUT_ADVERT_CLOSE_SEC));
    watch->EndBy(watch->giveUp);
}

void AdsManager::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    ShowInterstitial(placement, nullptr, std::move(onAdClosed));
}

void AdsManager::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdDisplay,
                                  InterstitialDelegate onAdClosed) {
    if (DoNotShowAds(placement)) {
        Call(onAdClosed, false);
        Call(onAdDisplay, false);
        return;
    }
    // The adapter from the last successful load; it may have been destroyed since.
    IAdsNetworkHelper* helper = IsLive(currentAdsHelper) ? currentAdsHelper : nullptr;
    if (!helper) {
        Debug::LogError("currentAdsHelper is null due to all ads failed to load");
        Call(onAdClosed, false);
        Call(onAdDisplay, false);
        return;
    }
    // Set before the adapter is called, because the adapter may close inside that call. Set
    // afterwards, it would overwrite the close's false and keep app-open adverts blocked.
    showingInterstitial = true;
    // The display and the close each answer once: a close that never comes is given up after
    // the bound, a return from the background ends the advert, and later answers are ignored.
    struct Flow {
        bool displayed = false;
        bool displayAnswered = false;
        bool closed = false;
        // Set when a watch hook ends the flow; the adapter's own display and close answers are
        // ignored from then on.
        bool endedByManager = false;
    };
    auto flow = std::make_shared<Flow>();
    Ref<AdsManager> self = this;
    auto display = [flow, onAdDisplay](bool ok) {
        if (flow->displayAnswered || flow->endedByManager) return;
        flow->displayAnswered = true;
        flow->displayed = ok;
        Call(onAdDisplay, ok);
    };
    std::shared_ptr<ShowWatch> watch = Watch(placement, IAdsNetworkHelper::ShownAdvert::Interstitial, helper, nullptr);
    // Shared, because the two watch hooks and the adapter's callback must all run the same close.
    auto close = std::make_shared<std::function<void(bool)>>();
    // The watch holds hooks that hold `close`; a strong pointer back would be a cycle keeping both
    // alive.
    std::weak_ptr<ShowWatch> weakWatch = watch;
    *close = [self, flow, weakWatch, placement, onAdClosed, onAdDisplay](bool ok) {
        if (flow->closed) return;
        // Set before any callback runs, so a close arriving from inside one returns at once.
        flow->closed = true;
        if (auto w = weakWatch.lock()) w->End();
        // Cleared before the callbacks, so that an app-open advert requested from one is not
        // refused because of this interstitial.
        if (AdsManager* m = self.get()) m->showingInterstitial = false;
        Call(onAdClosed, ok);
        OnInterAdClosedEvent(placement, ok);
        if (flow->displayAnswered) return;
        // A close with no display answer: the display answer follows once. A network that
        // closes what it showed without reporting the display showed it; a failed close may
        // still be followed by the adapter's own display answer in this frame.
        if (ok || flow->endedByManager) {
            flow->displayAnswered = true;
            Call(onAdDisplay, ok);
            return;
        }
        if (AdsManager* m = self.get())
            m->StartCoroutine([](std::shared_ptr<Flow> f, InterstitialDelegate d) -> Routine {
                // The flow and the callback are parameters, not captures: parameters live in the
                // coroutine's frame, while the captures of this temporary lambda would be gone
                // when it resumes.
                co_await NextFrame{};
                if (f->displayAnswered) co_return;
                f->displayAnswered = true;
                Call(d, false);
            }(flow, onAdDisplay));
    };
    // Reached after the bound: the close counts as failed, whatever was displayed.
    watch->giveUp = [close, flow] {
        flow->endedByManager = true;
        (*close)(false);
    };
    // Gone while the application was away: an advert that had reported its display counts as
    // shown, any other as failed.
    watch->endOnResume = [close, flow] {
        flow->endedByManager = true;
        (*close)(flow->displayed);
    };
    // The hooks are set before this call, because the adapter may answer before it returns.
    helper->ShowInterstitial(placement, display, [close, flow](bool ok) {
        if (!flow->endedByManager) (*close)(ok);
    });
    // Spacing counts from the hand-over to the adapter, not from the close.
    timeLastShowInterstitial = time;
}

void AdsManager::RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                           bool showLoading) {
    if (DoNotShowAds(placement)) {
        Call(onAdLoaded, false);
        return;
    }
    if (isLoadingInterstitial) {
        Debug::LogWarning("Previous interstitial request is still loading");
        Call(onAdLoaded, false);
        OnInterAdLoadFailedEvent(placement, "Previous interstitial request is still loading");
        return;
    }
    if (showLoading) ToggleLoading(true);
    StartCoroutine(InterstitialLoadRoutine(placement, std::move(onAdLoaded), showLoading));
}

Routine AdsManager::InterstitialLoadRoutine(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                            bool showLoading) {
    isLoadingInterstitial = true;
    auto walk = std::make_shared<Walk<bool>>();
    // Without the overlay the adapters run no time limit of their own: each network's wait is
    // bounded here.
    auto started = std::make_shared<float>(0.0f);
    std::function<bool()> giveUp;
    Ref<AdsManager> self = this;
    if (!showLoading)
        giveUp = [self, started, placement] {
            AdsManager* m = self.get();
            // Without a manager there is no clock to read, so the limit simply doesn't strike.
            if (!m || m->time - *started < TIMEOUT_LOAD_INTERSTITIAL_NO_LOADING) return false;
            Debug::LogWarning(Format("AdsManager: interstitial of placement {0} not loaded after {1} s; the load ends",
                                     placement.ToString(), TIMEOUT_LOAD_INTERSTITIAL_NO_LOADING));
            return true;
        };
    Routine run = WalkNetworks<bool>(
        placement, walk,
        [this, started, placement, showLoading](IAdsNetworkHelper* helper) {
            auto answer = std::make_shared<Answer<bool>>();
            *started = time;
            helper->RequestInterstitialNoShow(placement, answer->Take(answer), showLoading);
            return answer;
        },
        [](Answer<bool>& answer) { return answer.value; }, giveUp);
    co_await run;
    const bool success = walk->helper != nullptr;
    // Replaced only on success; after a failed load the adapter of an earlier one stays available
    // to ShowInterstitial.
    if (success) currentAdsHelper = walk->helper;
    Call(onAdLoaded, success);
    if (success)
        OnInterAdLoadedEvent(placement);
    else
        OnInterAdLoadFailedEvent(placement, "All ad networks load failed");
    // Cleared after the callback and the events, so an interstitial request made from inside them
    // is still refused as loading.
    isLoadingInterstitial = false;
    if (showLoading) ToggleLoading(false);
}

void AdsManager::RequestAndShowInterstitial(AdPlacement::Type placement, AdRequestOption option) {
    // Checked before loading, so a request that comes too early asks no network and still answers
    // all three callbacks.
    if (!HasEnoughTimeBetweenInterstitial(placement)) {
        Call(option.onAdLoaded, false);
        Call(option.onAdClosed, false);
        Call(option.onAdDisplay, false);
        return;
    }
    Ref<AdsManager> self = this;
    RequestInterstitialNoShow(
        placement,
        [self, placement, option](bool ok) {
            Call(option.onAdLoaded, ok);
            AdsManager* m = self.get();
            // The manager may have gone during the load or in the callback just called; close and
            // display are then answered here, as nothing will be shown.
            if (!ok || !m) {
                Call(option.onAdClosed, false);
                Call(option.onAdDisplay, false);
                return;
            }
            m->ShowInterstitial(placement, option.onAdDisplay, [self, placement, option](bool shown) {
                Call(option.onAdClosed, shown);
                // A close with true loads the next interstitial in the background, with no overlay
                // and no callback. A failed one does not, so failures don't start a chain of
                // loads.
                if (shown)
                    if (AdsManager* m2 = self.get()) m2->RequestInterstitialNoShow(placement, nullptr, false);
            });
        },
        option.showLoading);
}

bool AdsManager::HasEnoughTimeBetweenInterstitial(std::optional<AdPlacement::Type> placement) {
    // A value configured for the placement wins only when it is above zero. With a spacing of 18
    // and a last show at 100, a request at 117.9 is refused and one at 118 passes.
    float spacing = TIME_BETWEEN_ADS;
    if (placement)
        if (RemoteConfigAdsPlacement* config = RemoteConfigAdsPlacement::instance.get())
            if (RemoteConfigAdsPlacementData* data = config->GetPlacementConfigData(*placement))
                if (data->timeBetweenShow > 0) spacing = data->timeBetweenShow;
    return time - timeLastShowInterstitial >= spacing;
}

// Restarts the spacing without showing an advert.
void AdsManager::UpdateLastTimeShowInter() { timeLastShowInterstitial = time; }
float AdsManager::GetTimeSinceLastShowInterstitial() const { return time - timeLastShowInterstitial; }

// ---- Rewarded ----

void AdsManager::Reward(AdPlacement::Type placement, RewardDelegate onFinish) {
    // Reads the existing manager and doesn't create one, unlike Instance; without one the callback
    // gets LoadFailed.
    AdsManager* m = instance.get();
    if (!m) {
        Debug::LogError("AdsManager has not been initialized.");
        Call(onFinish, RewardResult{RewardResult::Type::LoadFailed, ""});
        return;
    }
    ToggleLoading(true);
    m->StartCoroutine(m->RewardRoutine(placement, std::move(onFinish)));
}

void AdsManager::Reward(BoolDelegate onFinish, AdPlacement::Type placement) {
    Reward(placement, [onFinish](RewardResult r) { Call(onFinish, r.IsFinished()); });
}

Routine AdsManager::RewardRoutine(AdPlacement::Type placement, RewardDelegate onFinish) {
    auto walk = std::make_shared<Walk<RewardResult>>();
    // Stands when no network answers at all, for example when no adapter is live, so the caller
    // still gets a failure.
    walk->outcome = RewardResult{RewardResult::Type::LoadFailed, ""};
    if (IsAdsHiddenRemoteConfig(placement)) {
        walk->outcome.message = "Disabled";
    } else if (HasNoInternet()) {
        walk->outcome.message = "No Internet connection";
    } else {
        // Covers loading as well as showing, since one Reward call to the adapter does both.
        // App-open adverts are refused throughout.
        showingRewardAd = true;
        timeLastShowRewardAd = time;
        // Each network asked gets its own watch. This shared slot passes the current one from the
        // asking lambda to the one that judges the answer.
        auto watches = std::make_shared<std::shared_ptr<ShowWatch>>();
        Routine run = WalkNetworks<RewardResult>(
            placement, walk,
            [this, placement, watches](IAdsNetworkHelper* helper) {
                auto answer = std::make_shared<Answer<RewardResult>>();
                // The walk gets no `giveUp` here; the watch's bound settles the answer of an
                // adapter that stays silent.
                auto watch = Watch(placement, IAdsNetworkHelper::ShownAdvert::Rewarded, helper, [answer] {
                    answer->Settle(RewardResult{RewardResult::Type::LoadFailed, "Advert did not close"});
                });
                // Gone without its close while the application was away: closed without the
                // reward, unless the adapter answered the reward first.
                watch->endOnResume = [answer] { answer->Settle(RewardResult{RewardResult::Type::Canceled, ""}); };
                *watches = watch;
                helper->Reward(placement, answer->Take(answer));
                return answer;
            },
            [watches](Answer<RewardResult>& answer) {
                // The answer is in, so neither the bound nor a return from the background may act
                // on this advert any more.
                if (*watches) (*watches)->End();
                const RewardResult::Type type = answer.value.type;
                // A LoadFailed from the adapter moves on to the next network. The LoadFailed
                // settled by the bound is also marked abandoned and ends the walk, so the user
                // isn't led into another advert.
                return answer.abandoned || type == RewardResult::Type::Finished || type == RewardResult::Type::Canceled;
            });
        co_await run;
    }
    const RewardResult outcome = walk->outcome;
    Call(onFinish, outcome);
    OnRewardAdClosedEvent(placement, outcome);
    ToggleLoading(false);
    // Cleared after the callback and the event, so an app-open advert requested from them is still
    // refused.
    showingRewardAd = false;
    // Only LoadFailed goes to the load-failure listeners. Loading gives just the message for the
    // user, and Finished and Canceled give neither.
    if (outcome.type == RewardResult::Type::LoadFailed) {
        LogError(outcome.message, placement.ToString());
        ShowError(outcome, placement.ToString());
    } else if (outcome.type == RewardResult::Type::Loading) {
        ShowError(outcome, placement.ToString());
    }
}

float AdsManager::GetTimeSinceLastShowRewardAd() const { return time - timeLastShowRewardAd; }

// ---- App-open ----

void AdsManager::RequestAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdLoaded, bool showLoading) {
    if (DoNotShowAds(placement)) {
        Call(onAdLoaded, false);
        return;
    }
    if (showLoading) ToggleLoading(true);
    StartCoroutine(AppOpenLoadRoutine(placement, std::move(onAdLoaded), showLoading));
}

Routine AdsManager::AppOpenLoadRoutine(AdPlacement::Type placement, InterstitialDelegate onAdLoaded, bool showLoading) {
    isLoadingAppOpenAd = true;
    auto walk = std::make_shared<Walk<RewardResult>>();
    // No limit is passed, so the walk goes on only when the adapter answers.
    Routine run = WalkNetworks<RewardResult>(
        placement, walk,
        [placement](IAdsNetworkHelper* helper) {
            auto answer = std::make_shared<Answer<RewardResult>>();
            helper->RequestAppOpenAd(placement, answer->Take(answer));
            return answer;
        },
        [](Answer<RewardResult>& answer) { return answer.value.type == RewardResult::Type::Finished; });
    co_await run;
    const bool success = walk->helper != nullptr;
    // Kept apart from the interstitial adapter: the two kinds may have been loaded by different
    // networks.
    if (success) currentAppOpenAdsHelper = walk->helper;
    Call(onAdLoaded, success);
    isLoadingAppOpenAd = false;
    if (showLoading) ToggleLoading(false);
}

bool AdsManager::HasEnoughTimeBetweenAppOpenAd() const {
    return time - timeLastShowAppOpenAd >= g_TimeBetweenAppOpenAds;
}

void AdsManager::ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    // An app-open advert gives way to anything already covering the screen: another advert or the
    // loading overlay.
    const bool refused = DoNotShowAds(placement) || !HasEnoughTimeBetweenAppOpenAd() || showingAppOpenAd ||
                         showingRewardAd || showingInterstitial || g_LoadingActive;
    if (refused) {
        Call(onAdClosed, false);
        // The closed event also follows a refusal, with no opened event before it, so listeners
        // can't count on pairs.
        OnAppOpenAdClosed(placement);
        return;
    }
    IAdsNetworkHelper* helper = IsLive(currentAppOpenAdsHelper) ? currentAppOpenAdsHelper : nullptr;
    if (!helper) {
        Debug::LogError("Show Open Ad failed. No Admob Helper.");
        Call(onAdClosed, false);
        OnAppOpenAdClosed(placement);
        return;
    }
    showingAppOpenAd = true;
    OnAppOpenAdOpened(placement);
    // Shared because `close` is copied into both hooks and the adapter's callback, and all copies
    // must see the same flag.
    auto closed = std::make_shared<bool>(false);
    std::shared_ptr<ShowWatch> watch = Watch(placement, IAdsNetworkHelper::ShownAdvert::AppOpen, helper, nullptr);
    Ref<AdsManager> self = this;
    std::weak_ptr<ShowWatch> weakWatch = watch;
    auto close = [self, closed, weakWatch, placement, onAdClosed](bool ok) {
        if (*closed) return;
        *closed = true;
        if (auto w = weakWatch.lock()) w->End();
        if (AdsManager* m = self.get()) m->showingAppOpenAd = false;
        Call(onAdClosed, ok);
        OnAppOpenAdClosed(placement);
    };
    // Past the bound the close reports false. A return from the background reports true, since
    // this kind has no display answer to consult.
    watch->giveUp = [close] { close(false); };
    watch->endOnResume = [close] { close(true); };
    helper->ShowAppOpenAd(placement, close);
    timeLastShowAppOpenAd = time;
}

// ---- Rewarded interstitial ----

void AdsManager::RequestInterstitialRewardedNoShow(AdPlacement::Type placement, RewardDelegate onAdLoaded,
                                                   bool showLoading) {
    // Tests only the remote setting; the noAds hooks are not asked for this kind.
    if (IsAdsHiddenRemoteConfig(placement)) {
        Call(onAdLoaded, RewardResult{RewardResult::Type::LoadFailed, "This Ads has been disabled"});
        return;
    }
    if (showLoading) ToggleLoading(true);
    StartCoroutine(RewardInterLoadRoutine(placement, std::move(onAdLoaded), showLoading));
}

Routine AdsManager::RewardInterLoadRoutine(AdPlacement::Type placement, RewardDelegate onAdLoaded, bool showLoading) {
    auto walk = std::make_shared<Walk<RewardResult>>();
    walk->outcome = RewardResult{RewardResult::Type::LoadFailed, ""};
    Routine run = WalkNetworks<RewardResult>(
        placement, walk,
        [placement](IAdsNetworkHelper* helper) {
            auto answer = std::make_shared<Answer<RewardResult>>();
            helper->RequestInterstitialRewardedNoShow(placement, answer->Take(answer));
            return answer;
        },
        [](Answer<RewardResult>& answer) {
            // Canceled ends the walk too, but leaves the remembered adapter unchanged, because
            // only Finished means an advert is ready.
            return answer.value.type == RewardResult::Type::Finished ||
                   answer.value.type == RewardResult::Type::Canceled;
        });
    co_await run;
    if (walk->helper && walk->outcome.type == RewardResult::Type::Finished) currentRewardInterAdsHelper = walk->helper;
    // Turned off before the callback, so the overlay is already down when the caller shows the
    // advert from there.
    if (showLoading) ToggleLoading(false);
    Call(onAdLoaded, walk->outcome);
}

void AdsManager::ShowInterstitialRewarded(AdPlacement::Type placement, RewardDelegate onAdClosed) {
    IAdsNetworkHelper* helper = IsLive(currentRewardInterAdsHelper) ? currentRewardInterAdsHelper : nullptr;
    if (!helper) {
        Debug::LogError("currentRewardInterAdsHelper is null due to all ads failed to load");
        Call(onAdClosed, RewardResult{RewardResult::Type::LoadFailed, ""});
        return;
    }
    // No watch is made for this kind, so its result comes from the adapter alone.
    helper->ShowInterstitialRewarded(placement, std::move(onAdClosed));
}

// ---- Return from the background ----

bool AdsManager::AdvertEndedByResumeThisFrame() const { return _resumeEndedFrame == Time::frameCount(); }

void AdsManager::OnApplicationPause(bool paused) {
    if (paused || _showing.empty()) return;
    // An advert stays up across the background (it is the SDK's to close). Only one that is
    // gone without a close is ended here, once; its adapter says which.
    auto showing = _showing;
    // Walks a copy, because ending an advert runs callbacks that may show another and add it to
    // _showing.
    for (const auto& watch : showing) {
        // An advert closed in the last second or so may still be listed, as WatchRoutine removes
        // it at its next check.
        if (watch->ended) continue;
        IAdsNetworkHelper* helper = watch->helper;
        // A destroyed adapter can't report a close any more, so its advert counts as gone.
        if (IsLive(helper) && helper->AdvertStillShown(watch->kind)) continue;
        // Stored before the hook runs, so the close callbacks already see
        // AdvertEndedByResumeThisFrame return true.
        _resumeEndedFrame = Time::frameCount();
        watch->EndBy(watch->endOnResume);
    }
}
