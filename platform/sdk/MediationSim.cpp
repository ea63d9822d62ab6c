// The simulated mediation SDK: loads, shows, banners and start-up answered on its worker
// thread after the device profile's latencies, with its fill, faults and revenue.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/mediation_sdk.h"
#include "platform/sdk/AdvertCard.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

// The return after the switch serves a value that matches no enumerator, for example one cast from
// an integer.
const char* ToString(MaxErrorInfo::ErrorCode code) {
    switch (code) {
        case MaxErrorInfo::ErrorCode::Unspecified: return "Unspecified";
        case MaxErrorInfo::ErrorCode::NoFill: return "NoFill";
        case MaxErrorInfo::ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case MaxErrorInfo::ErrorCode::NoNetwork: return "NoNetwork";
        case MaxErrorInfo::ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case MaxErrorInfo::ErrorCode::DisplayFailed: return "DisplayFailed";
        case MaxErrorInfo::ErrorCode::InvalidAdUnit: return "InvalidAdUnit";
    }
    return "Unspecified";
}

const char* ToString(ConsentFlowUserGeography geography) {
    switch (geography) {
        case ConsentFlowUserGeography::Unknown: return "Unknown";
        case ConsentFlowUserGeography::Gdpr: return "Gdpr";
        case ConsentFlowUserGeography::Other: return "Other";
    }
    return "Unknown";
}

// The enumerator's value is the index into the table, so the names must stay in the order of
// BannerPosition. A value outside 0 to 8 falls back to "BottomCenter" instead of reading past the
// table.
const char* ToString(BannerPosition position) {
    static const char* names[] = {"TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
                                  "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
    const int i = static_cast<int>(position);
    return i >= 0 && i < 9 ? names[i] : "BottomCenter";
}

const char* ToString(MaxCmpError::ErrorCode code) {
    switch (code) {
        case MaxCmpError::ErrorCode::Unspecified: return "Unspecified";
        case MaxCmpError::ErrorCode::IntegrationError: return "IntegrationError";
        case MaxCmpError::ErrorCode::FormUnavailable: return "FormUnavailable";
        case MaxCmpError::ErrorCode::FormNotRequired: return "FormNotRequired";
    }
    return "Unspecified";
}

// Drops the handlers of the listed events; MediationSim::Reset uses it so that handlers do not
// outlive a reset. The events are listed by hand, so a new one has to be added here or its
// handlers would survive.
void MaxSdkCallbacks::ClearAll() {
    OnSdkInitializedEvent.Clear();
    for (AdEvent* e : {&Interstitial::OnAdLoadedEvent,
                       &Interstitial::OnAdDisplayedEvent,
                       &Interstitial::OnAdClickedEvent,
                       &Interstitial::OnAdHiddenEvent,
                       &Interstitial::OnAdRevenuePaidEvent,
                       &Rewarded::OnAdLoadedEvent,
                       &Rewarded::OnAdDisplayedEvent,
                       &Rewarded::OnAdClickedEvent,
                       &Rewarded::OnAdHiddenEvent,
                       &Rewarded::OnAdRevenuePaidEvent,
                       &Banner::OnAdLoadedEvent,
                       &Banner::OnAdClickedEvent,
                       &Banner::OnAdRevenuePaidEvent,
                       &Banner::OnAdExpandedEvent,
                       &Banner::OnAdCollapsedEvent,
                       &MRec::OnAdRevenuePaidEvent,
                       &AppOpen::OnAdLoadedEvent,
                       &AppOpen::OnAdDisplayedEvent,
                       &AppOpen::OnAdClickedEvent,
                       &AppOpen::OnAdHiddenEvent,
                       &AppOpen::OnAdRevenuePaidEvent})
        e->Clear();
    for (ErrorEvent* e : {&Interstitial::OnAdLoadFailedEvent, &Rewarded::OnAdLoadFailedEvent,
                          &Banner::OnAdLoadFailedEvent, &AppOpen::OnAdLoadFailedEvent})
        e->Clear();
    for (DisplayErrorEvent* e :
         {&Interstitial::OnAdDisplayFailedEvent, &Rewarded::OnAdDisplayFailedEvent, &AppOpen::OnAdDisplayFailedEvent})
        e->Clear();
    Rewarded::OnAdReceivedRewardEvent.Clear();
}

// One account for the whole process. MediationSim::Reset does not touch it, so keys and units set
// here last across a reset.
MediationAccount& MediationAccount::Current() {
    static MediationAccount account;
    return account;
}

// Fills just the members that are still empty, so a value that a device profile has already set
// wins over the environment variable. An unset variable leaves its member empty.
void MediationAccount::FillFromEnvironment() {
    auto fill = [](std::string& member, const char* variable) {
        if (!member.empty()) return;
        if (const char* v = std::getenv(variable)) member = v;
    };
    fill(sdkKey, "LINECOLOR_MAX_SDK_KEY");
    fill(bannerUnit, "LINECOLOR_MAX_BANNER_UNIT");
    fill(interstitialUnit, "LINECOLOR_MAX_INTER_UNIT");
    fill(rewardedUnit, "LINECOLOR_MAX_REWARDED_UNIT");
    fill(appOpenUnit, "LINECOLOR_MAX_APPOPEN_UNIT");
}

// The empty check comes first because an account member that was not set is empty as well and
// would match. If two formats share a unit, the first test that fits names it.
std::string MediationAccount::UnitLabel(const std::string& id) const {
    if (id.empty()) return "";
    if (id == bannerUnit) return "banner";
    if (id == interstitialUnit) return "interstitial";
    if (id == rewardedUnit) return "rewarded";
    if (id == appOpenUnit) return "app_open";
    return "";
}

namespace {

// The values index State::ready, so a new format needs a larger array there as well as a case in
// the switches below.
enum class Format { Interstitial, Rewarded, Banner, AppOpen };

const char* FormatName(Format f) {
    switch (f) {
        case Format::Interstitial: return "INTER";
        case Format::Rewarded: return "REWARDED";
        case Format::Banner: return "BANNER";
        case Format::AppOpen: return "APPOPEN";
    }
    return "INTER";
}

struct BannerState {
    BannerPosition position = BannerPosition::BottomCenter;
    bool visible = false;
    // Set by a successful load and cleared when the banner is created again. A failed reload
    // leaves it set, so the strip keeps showing the earlier advert.
    bool loaded = false;
    uint64_t generation = 0;  // a new creation stops the old reload chain
};

// The one full-screen advert that is up. Timers and close buttons remember its id and compare it,
// so one left over from an earlier advert cannot act on the next.
struct Showing {
    uint64_t id = 0;
    Format format = Format::Interstitial;
    std::string unit;
    std::string placement;
    // Drawn when the advert is shown, so the way it will close is fixed from the start.
    bool late = false;
    bool rewarded = false;  // the reward has been granted
    // Set by the first press on close. It makes further presses do nothing and withholds a reward
    // that is still due.
    bool closing = false;
};

// What the main thread and the SDK thread share. The mutex is not recursive, so functions that
// lock it must not call one another while holding it.
struct State {
    std::mutex mutex;
    MediationSimSettings settings;
    std::mt19937 rng{1};
    std::string sdkKey;
    bool verbose = false;
    int initCalls = 0;
    bool initialized = false;
    std::map<std::string, bool> ready[4];  // per format, per unit: a loaded advert is waiting
    std::map<std::string, BannerState> banners;
    int bannersCreated = 0;
    std::vector<MediationCall> calls;
    std::optional<Showing> showing;
    // Raised before use, so 0 is never the id of a shown advert. Reset does not set it back, which
    // keeps ids from before a reset distinct from later ones.
    uint64_t nextShowId = 0;
};

std::atomic<bool> g_Online{true};
std::atomic<bool> g_Headless{true};

// The hooks are registered on first use, so the frame copies below keep their initial values until
// something has touched this state. Making the reference does not lock; callers do that
// themselves.
State& S() {
    static State state;
    static const bool hooked = [] {
        Runtime::AddResetHook([] { MediationSim::Reset(); });
        // What the SDK thread may know of the device, published by the main thread per frame.
        Runtime::AddFrameHook(FramePhase::FrameStart, [] {
            g_Online.store(Application::internetReachability() != NetworkReachability::NotReachable);
            Backend* b = Runtime::backend();
            // Having no backend counts as headless.
            g_Headless.store(!b || b->headless());
            // The banner strip follows the shown, loaded banners.
            bool anyBanner = false;
            float height = 50;
            {
                // The block ends before AdvertCard is called, so the lock covers just the reading
                // of the banners and the height.
                std::lock_guard<std::mutex> lock(S().mutex);
                for (const auto& [unit, banner] : S().banners)
                    anyBanner = anyBanner || (banner.visible && banner.loaded);
                height = S().settings.bannerHeight;
            }
            AdvertCard::SetBanner(anyBanner, height);
        });
        return true;
    }();
    (void)hooked;
    return state;
}

// The main thread asks the device directly and sees a change at once; other threads get the copy
// of the last frame start.
bool Online() {
    if (Runtime::IsMainThread()) return Application::internetReachability() != NetworkReachability::NotReachable;
    return g_Online.load();
}

// Chances of 0 and 1 are settled without drawing, so they use up no random number and do not shift
// the later rolls. With 0.8, a draw of 0.5 succeeds and one of 0.9 does not.
bool Roll(State& s, float chance) {  // under the lock
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(s.rng) < chance;
}

// Returns a reference into the shared settings, so the lock must be held while it is used. Callers
// that need the values later take a copy.
MediationFormatProfile& Profile(State& s, Format f) {
    switch (f) {
        case Format::Interstitial: return s.settings.interstitial;
        case Format::Rewarded: return s.settings.rewarded;
        case Format::Banner: return s.settings.banner;
        case Format::AppOpen: return s.settings.appOpen;
    }
    return s.settings.interstitial;
}

// Takes no lock itself; the caller must hold the state's mutex.
void Record(State& s, const std::string& op, const std::string& unit) {
    s.calls.push_back({op, unit, SimClock::Now()});
}

// Builds the advert data for an event from the profile handed in, so the revenue is the one of
// that profile, not of settings changed since.
MaxAdInfo Info(const MediationFormatProfile& p, Format f, const std::string& unit, const std::string& placement = "") {
    MaxAdInfo info;
    info.AdUnitIdentifier = unit;
    info.AdFormat = FormatName(f);
    info.NetworkName = p.networkName;
    info.Placement = placement;
    info.Revenue = p.revenue;
    info.RevenuePrecision = p.revenuePrecision;
    return info;
}

MaxSdkCallbacks::AdEvent& LoadedEvent(Format f) {
    switch (f) {
        case Format::Interstitial: return MaxSdkCallbacks::Interstitial::OnAdLoadedEvent;
        case Format::Rewarded: return MaxSdkCallbacks::Rewarded::OnAdLoadedEvent;
        case Format::Banner: return MaxSdkCallbacks::Banner::OnAdLoadedEvent;
        case Format::AppOpen: return MaxSdkCallbacks::AppOpen::OnAdLoadedEvent;
    }
    return MaxSdkCallbacks::Interstitial::OnAdLoadedEvent;
}
MaxSdkCallbacks::ErrorEvent& LoadFailedEvent(Format f) {
    switch (f) {
        case Format::Interstitial: return MaxSdkCallbacks::Interstitial::OnAdLoadFailedEvent;
        case Format::Rewarded: return MaxSdkCallbacks::Rewarded::OnAdLoadFailedEvent;
        case Format::Banner: return MaxSdkCallbacks::Banner::OnAdLoadFailedEvent;
        case Format::AppOpen: return MaxSdkCallbacks::AppOpen::OnAdLoadFailedEvent;
    }
    return MaxSdkCallbacks::Interstitial::OnAdLoadFailedEvent;
}
MaxSdkCallbacks::AdEvent& RevenueEvent(Format f) {
    switch (f) {
        case Format::Interstitial: return MaxSdkCallbacks::Interstitial::OnAdRevenuePaidEvent;
        case Format::Rewarded: return MaxSdkCallbacks::Rewarded::OnAdRevenuePaidEvent;
        case Format::Banner: return MaxSdkCallbacks::Banner::OnAdRevenuePaidEvent;
        case Format::AppOpen: return MaxSdkCallbacks::AppOpen::OnAdRevenuePaidEvent;
    }
    return MaxSdkCallbacks::Interstitial::OnAdRevenuePaidEvent;
}

// The answer of one load, decided when it is asked (main thread), delivered after the latency.
// `onLoaded` runs on the SDK thread under the lock before the loaded event.
void AnswerLoad(Format f, const std::string& unit, std::function<void(State&)> onLoaded) {
    State& s = S();
    // A unique_lock, because it has to be released by hand before the answer is posted.
    std::unique_lock<std::mutex> lock(s.mutex);
    // A copy, since the posted task runs after the lock is gone. New settings made in the meantime
    // do not alter a load that is already on its way.
    const MediationFormatProfile p = Profile(s, f);
    MaxErrorInfo error;
    // The order matters for repeatable runs: an invalid unit or a missing network is settled
    // before a roll is made, and the fill is rolled only if the SDK is going to answer at all.
    if (unit.empty())
        error = {MaxErrorInfo::ErrorCode::InvalidAdUnit, "Invalid ad unit"};
    else if (!Online())
        error = {MaxErrorInfo::ErrorCode::NoNetwork, "No network connection"};
    else if (Roll(s, p.noAnswer))
        return;  // the SDK never answers this load
    else if (!Roll(s, p.fill))
        error = {MaxErrorInfo::ErrorCode::NoFill, "No Fill"};
    lock.unlock();
    MediationSim::thread().Post(p.loadLatency, [f, unit, p, error, onLoaded] {
        // Unspecified stands for no error here: the branches above set another code for each
        // failure.
        if (error.Code != MaxErrorInfo::ErrorCode::Unspecified) {
            LoadFailedEvent(f)(unit, error);
            return;
        }
        {
            State& st = S();
            std::lock_guard<std::mutex> l(st.mutex);
            onLoaded(st);
        }
        // Raised after the lock is released, since a handler may call back into the SDK, which
        // would lock the same mutex. The advert is already marked ready, so such a handler can
        // show it.
        LoadedEvent(f)(unit, Info(p, f, unit));
    });
}

// The call is recorded even if the load is never answered. The inner block releases the mutex
// before AnswerLoad takes it again.
void Load(Format f, const char* op, const std::string& unit) {
    {
        State& s = S();
        std::lock_guard<std::mutex> lock(s.mutex);
        Record(s, op, unit);
    }
    AnswerLoad(f, unit, [f, unit](State& st) { st.ready[static_cast<int>(f)][unit] = true; });
}

// Uses find instead of the index operator, so asking about an unknown unit adds no entry for it.
bool IsReady(Format f, const std::string& unit) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto& m = s.ready[static_cast<int>(f)];
    auto it = m.find(unit);
    return it != m.end() && it->second;
}

void PostClose(uint64_t id, double delay);

// The reward of a rewarded advert, when it is still up.
void PostReward(uint64_t id, double delay) {
    MediationSim::thread().Post(delay, [id] {
        MaxAdInfo info;
        {
            State& s = S();
            std::lock_guard<std::mutex> lock(s.mutex);
            // No reward if the advert is gone, another one is up, the user has already pressed
            // close or the reward was given. With showSeconds 5 it is due at 4.95; a press at 3
            // sets `closing`, so nothing is granted even if the advert closes late.
            if (!s.showing || s.showing->id != id || s.showing->closing || s.showing->rewarded) return;
            s.showing->rewarded = true;
            info = Info(s.settings.rewarded, Format::Rewarded, s.showing->unit, s.showing->placement);
        }
        MaxSdkCallbacks::Rewarded::OnAdReceivedRewardEvent(info.AdUnitIdentifier, MaxReward{"coins", 1}, info);
    });
}

void PostClose(uint64_t id, double delay) {
    MediationSim::thread().Post(delay, [id] {
        Showing shown;
        MaxAdInfo info;
        {
            State& s = S();
            std::lock_guard<std::mutex> lock(s.mutex);
            // More than one close can be pending for an advert, such as the headless timer and a
            // press. The first to arrive empties `showing`, the others stop here, and the hidden
            // event is raised once.
            if (!s.showing || s.showing->id != id) return;
            // Copied before the reset below destroys it; the event still needs the unit and the
            // format.
            shown = *s.showing;
            s.showing.reset();
            info = Info(Profile(s, shown.format), shown.format, shown.unit, shown.placement);
        }
        AdvertCard::Close(id);
        if (shown.format == Format::Interstitial)
            MaxSdkCallbacks::Interstitial::OnAdHiddenEvent(shown.unit, info);
        else if (shown.format == Format::Rewarded)
            MaxSdkCallbacks::Rewarded::OnAdHiddenEvent(shown.unit, info);
        else
            MaxSdkCallbacks::AppOpen::OnAdHiddenEvent(shown.unit, info);
    });
}

// Decides at once whether the advert can be shown, then posts the events to the SDK thread. A
// failure produces just the display-failed event; a success sets `showing` and is followed by
// displayed, revenue and, for a rewarded advert that earns it, the reward.
void Show(Format f, const char* op, const std::string& unit, const std::string& placement) {
    State& s = S();
    std::unique_lock<std::mutex> lock(s.mutex);
    Record(s, op, unit);
    const MediationFormatProfile p = Profile(s, f);
    // The index operator adds an entry with false for a unit that was never loaded, so that unit
    // fails below as not ready. The reference may be used only under the lock.
    auto& ready = s.ready[static_cast<int>(f)][unit];
    MaxErrorInfo error;
    // Tested from the cheapest cause on, so the failure chance is rolled just when the advert is
    // ready and the screen is free.
    if (!ready)
        error = {MaxErrorInfo::ErrorCode::FullscreenAdNotReady, "Ad not ready"};
    else if (s.showing)
        error = {MaxErrorInfo::ErrorCode::DisplayFailed, "Another ad is showing"};
    else if (Roll(s, p.displayFailure))
        error = {MaxErrorInfo::ErrorCode::DisplayFailed, "Display failed"};
    ready = false;  // a shown or failed advert is used up
    const MaxAdInfo info = Info(p, f, unit, placement);
    if (error.Code != MaxErrorInfo::ErrorCode::Unspecified) {
        lock.unlock();
        MediationSim::thread().Post(0.05, [f, unit, error, info] {
            if (f == Format::Interstitial)
                MaxSdkCallbacks::Interstitial::OnAdDisplayFailedEvent(unit, error, info);
            else if (f == Format::Rewarded)
                MaxSdkCallbacks::Rewarded::OnAdDisplayFailedEvent(unit, error, info);
            else
                MaxSdkCallbacks::AppOpen::OnAdDisplayFailedEvent(unit, error, info);
        });
        return;
    }
    Showing shown;
    shown.id = ++s.nextShowId;
    shown.format = f;
    shown.unit = unit;
    shown.placement = placement;
    shown.late = Roll(s, p.lateClose);
    s.showing = shown;
    lock.unlock();
    // The backend is asked directly on the main thread only; elsewhere the copy of the last frame
    // start has to do.
    const bool headless =
        Runtime::IsMainThread() ? (!Runtime::backend() || Runtime::backend()->headless()) : g_Headless.load();
    // The countdown goes to rewarded adverts; the other formats pass 0 and can be closed without
    // one. The button keeps the id, so a press on an outdated card does not close a newer advert.
    AdvertCard::Open(shown.id, FormatName(f), placement, f == Format::Rewarded ? p.showSeconds : 0,
                     [id = shown.id] { MediationSim::PressCloseOf(id); });
    MediationSim::thread().Post(0.05, [f, unit, info] {
        if (f == Format::Interstitial)
            MaxSdkCallbacks::Interstitial::OnAdDisplayedEvent(unit, info);
        else if (f == Format::Rewarded)
            MaxSdkCallbacks::Rewarded::OnAdDisplayedEvent(unit, info);
        else
            MaxSdkCallbacks::AppOpen::OnAdDisplayedEvent(unit, info);
    });
    // Later than the displayed event at 0.05, so handlers see the advert displayed before its
    // revenue.
    MediationSim::thread().Post(0.1, [f, unit, info] { RevenueEvent(f)(unit, info); });
    // Set 0.05 ahead of the headless close, because the reward is granted only while the advert is
    // up: showSeconds 5 gives 4.95. The lower limit of 0.1 keeps it behind the displayed event.
    if (f == Format::Rewarded && p.rewardEarned) PostReward(shown.id, std::max(0.1, p.showSeconds - 0.05));
    // In a window no close is planned, and the advert stays until its button or PressClose ends
    // it. Headless, the close comes after showSeconds, or after lateCloseSeconds if the roll for a
    // late close succeeded.
    if (headless) PostClose(shown.id, shown.late ? p.lateCloseSeconds : p.showSeconds);
}

void LoadBanner(const std::string& unit, uint64_t generation);

// Keeps one chain of reloads going for a banner. The chain ends when the banner is gone or has
// been created again, which the generation shows.
void ScheduleBannerReload(const std::string& unit, uint64_t generation, double delay) {
    // However the profile was set, a banner never reloads back to back.
    constexpr double kShortestReload = 1;
    MediationSim::thread().Post(std::max(delay, kShortestReload), [unit, generation] {
        bool visible = false;
        double again = 0;
        {
            State& s = S();
            std::lock_guard<std::mutex> lock(s.mutex);
            auto it = s.banners.find(unit);
            if (it == s.banners.end() || it->second.generation != generation) return;
            visible = it->second.visible;
            again = s.settings.banner.reloadSeconds;
        }
        // A hidden banner loads nothing but keeps its timer running, so that reloads resume within
        // one interval after it is shown again. The interval is read anew, so a changed setting
        // counts from the next wait.
        if (visible)
            LoadBanner(unit, generation);
        else
            ScheduleBannerReload(unit, generation, again);
    });
}

// One load of a banner (the first, or an automatic reload); the next reload follows it.
void LoadBanner(const std::string& unit, uint64_t generation) {
    State& s = S();
    std::unique_lock<std::mutex> lock(s.mutex);
    const MediationFormatProfile p = s.settings.banner;
    MaxErrorInfo error;
    // noAnswer is not consulted for banners: the next reload is planned from the answer to this
    // load, so a load without an answer would end the chain.
    if (unit.empty())
        error = {MaxErrorInfo::ErrorCode::InvalidAdUnit, "Invalid ad unit"};
    else if (!Online())
        error = {MaxErrorInfo::ErrorCode::NoNetwork, "No network connection"};
    else if (!Roll(s, p.fill))
        error = {MaxErrorInfo::ErrorCode::NoFill, "No Fill"};
    lock.unlock();
    MediationSim::thread().Post(p.loadLatency, [unit, generation, p, error] {
        bool visible = false;
        {
            State& st = S();
            std::lock_guard<std::mutex> l(st.mutex);
            auto it = st.banners.find(unit);
            // The banner may have been removed or created again during the latency. The answer
            // then belongs to an old chain, and it raises no event and plans no reload.
            if (it == st.banners.end() || it->second.generation != generation) return;
            if (error.Code == MaxErrorInfo::ErrorCode::Unspecified) it->second.loaded = true;
            visible = it->second.visible;
        }
        const MaxAdInfo info = Info(p, Format::Banner, unit);
        if (error.Code != MaxErrorInfo::ErrorCode::Unspecified)
            MaxSdkCallbacks::Banner::OnAdLoadFailedEvent(unit, error);
        else {
            MaxSdkCallbacks::Banner::OnAdLoadedEvent(unit, info);
            // Revenue counts only for a banner that was visible when its load arrived; one loaded
            // while hidden earns none, even if it is shown right afterwards.
            if (visible) MaxSdkCallbacks::Banner::OnAdRevenuePaidEvent(unit, info);
        }
        // Failed loads are followed by a reload too. The wait starts at the answer, so a latency
        // of 1 and a reloadSeconds of 10 put the answers 11 seconds apart. An empty unit could
        // never load, so its chain ends here.
        if (!unit.empty()) ScheduleBannerReload(unit, generation, p.reloadSeconds);
    });
}

}  // namespace

// The outcome is read when the flow is asked for, so settings changed during the latency do not
// affect it. An empty callback is accepted: the call is still recorded and the answer dropped.
// Success is reported as an empty optional.
void MaxCmpService::ShowCmpForExistingUser(std::function<void(const std::optional<MaxCmpError>&)> onCompleted) {
    State& s = S();
    double latency;
    bool fails;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        Record(s, "ShowCmpForExistingUser", "");
        latency = s.settings.cmpLatency;
        fails = s.settings.cmpFails;
    }
    MediationSim::thread().Post(latency, [onCompleted, fails] {
        if (!onCompleted) return;
        if (fails)
            onCompleted(MaxCmpError{MaxCmpError::ErrorCode::FormUnavailable, "Consent flow unavailable"});
        else
            onCompleted(std::nullopt);
    });
}

void MaxSdk::SetSdkKey(const std::string& sdkKey) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().sdkKey = sdkKey;
}

void MaxSdk::SetVerboseLogging(bool enabled) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().verbose = enabled;
}

void MaxSdk::InitializeSdk() {
    State& s = S();
    MediationSimSettings settings;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        Record(s, "InitializeSdk", "");
        ++s.initCalls;
        settings = s.settings;
    }
    // The call has already been recorded and counted, but IsInitialized stays false and no event
    // follows.
    if (settings.initNeverAnswers) return;
    MediationSim::thread().Post(settings.initLatency, [settings] {
        {
            // Set before the event is raised, so a handler that asks IsInitialized gets true. The
            // lock is released first, because that question takes the same mutex.
            std::lock_guard<std::mutex> lock(S().mutex);
            S().initialized = true;
        }
        MaxSdkConfiguration config;
        config.IsSuccessfullyInitialized = true;
        config.ConsentFlowUserGeography = settings.geography;
        config.CountryCode = settings.countryCode;
        MaxSdkCallbacks::OnSdkInitializedEvent(config);
    });
}

bool MaxSdk::IsInitialized() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().initialized;
}

// Opens nothing; the call is only recorded, so that it can be counted.
void MaxSdk::ShowMediationDebugger() {
    std::lock_guard<std::mutex> lock(S().mutex);
    Record(S(), "ShowMediationDebugger", "");
}

void MaxSdk::LoadInterstitial(const std::string& id) { Load(Format::Interstitial, "LoadInterstitial", id); }
bool MaxSdk::IsInterstitialReady(const std::string& id) { return IsReady(Format::Interstitial, id); }
void MaxSdk::ShowInterstitial(const std::string& id, const std::string& placement) {
    Show(Format::Interstitial, "ShowInterstitial", id, placement);
}
void MaxSdk::LoadRewardedAd(const std::string& id) { Load(Format::Rewarded, "LoadRewardedAd", id); }
bool MaxSdk::IsRewardedAdReady(const std::string& id) { return IsReady(Format::Rewarded, id); }
void MaxSdk::ShowRewardedAd(const std::string& id, const std::string& placement) {
    Show(Format::Rewarded, "ShowRewardedAd", id, placement);
}
void MaxSdk::LoadAppOpenAd(const std::string& id) { Load(Format::AppOpen, "LoadAppOpenAd", id); }
bool MaxSdk::IsAppOpenAdReady(const std::string& id) { return IsReady(Format::AppOpen, id); }
void MaxSdk::ShowAppOpenAd(const std::string& id, const std::string& placement) {
    Show(Format::AppOpen, "ShowAppOpenAd", id, placement);
}

// Creating a banner again under the same id takes the new position, marks it as not loaded and
// ends the old reload chain by raising the generation, but keeps its visibility. The first load
// starts right away, even while the banner is hidden, and after the block because LoadBanner locks
// the mutex itself.
void MaxSdk::CreateBanner(const std::string& id, BannerPosition position) {
    uint64_t generation;
    {
        State& s = S();
        std::lock_guard<std::mutex> lock(s.mutex);
        Record(s, "CreateBanner", id);
        auto& b = s.banners[id];
        b.position = position;
        b.loaded = false;
        generation = ++b.generation;
        ++s.bannersCreated;
    }
    LoadBanner(id, generation);
}

// The colour is ignored; just the call is recorded.
void MaxSdk::SetBannerBackgroundColor(const std::string& id, Color) {
    std::lock_guard<std::mutex> lock(S().mutex);
    Record(S(), "SetBannerBackgroundColor", id);
}

// Marks an existing banner as visible. The strip appears at a later frame start, once the banner
// is also loaded. For an unknown id the call is recorded and no banner is made.
void MaxSdk::ShowBanner(const std::string& id) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Record(s, "ShowBanner", id);
    auto it = s.banners.find(id);
    if (it != s.banners.end()) it->second.visible = true;
}

void MaxSdk::HideBanner(const std::string& id) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    Record(s, "HideBanner", id);
    auto it = s.banners.find(id);
    if (it != s.banners.end()) it->second.visible = false;
}

float MaxSdk::GetAdaptiveBannerHeight() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().settings.bannerHeight;
}

MediationSimSettings& MediationSim::settings() { return S().settings; }
void MediationSim::Configure(const MediationSimSettings& settings) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().settings = settings;
    // Seeding here makes a run repeatable: the same seed followed by the same rolls gives the same
    // fills and failures.
    S().rng.seed(settings.seed);
}

std::vector<MediationCall> MediationSim::calls() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().calls;
}
// Compares the name each call was recorded under, for example "LoadInterstitial" or
// "CreateBanner".
int MediationSim::Count(const std::string& op) {
    std::lock_guard<std::mutex> lock(S().mutex);
    return static_cast<int>(
        std::count_if(S().calls.begin(), S().calls.end(), [&](const MediationCall& c) { return c.op == op; }));
}
int MediationSim::initializeCalls() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().initCalls;
}
bool MediationSim::verboseLogging() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().verbose;
}
bool MediationSim::sdkKeyMatches(const std::string& key) {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().sdkKey == key;
}
// Needs both a ShowBanner and a successful load, the same condition the strip follows.
bool MediationSim::bannerVisible(const std::string& id) {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().banners.find(id);
    return it != S().banners.end() && it->second.visible && it->second.loaded;
}
std::optional<BannerPosition> MediationSim::bannerPosition(const std::string& id) {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().banners.find(id);
    if (it == S().banners.end()) return std::nullopt;
    return it->second.position;
}
// Counts creations, not distinct banners: creating one id twice gives 2.
int MediationSim::bannerCount() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().bannersCreated;
}

std::optional<std::string> MediationSim::showingFormat() {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (!S().showing) return std::nullopt;
    return std::string(FormatName(S().showing->format));
}

// Closes whatever is showing; an id of 0 means that nothing is. The id is read in its own block
// because PressCloseOf locks the mutex again.
void MediationSim::PressClose() {
    uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        if (S().showing) id = S().showing->id;
    }
    if (id) PressCloseOf(id);
}

void MediationSim::PressCloseOf(uint64_t id) {
    double delay = 0;
    {
        State& s = S();
        std::lock_guard<std::mutex> lock(s.mutex);
        // A press for another advert, or a second one on the same card, does nothing, so one press
        // plans one close.
        if (!s.showing || s.showing->id != id || s.showing->closing) return;
        s.showing->closing = true;
        // A normal close follows 0.05 seconds after the press; an advert that was rolled late
        // waits for lateCloseSeconds, during which it still counts as showing.
        delay = s.showing->late ? Profile(s, s.showing->format).lateCloseSeconds : 0.05;
    }
    PostClose(id, delay);
}

SdkThread& MediationSim::thread() {
    static SdkThread worker("Mediation");
    return worker;
}

// The worker is emptied first. Banner generations begin again at 1 once the map is cleared, so the
// number alone could not tell a reload task from before the reset from one of a banner created
// afterwards under the same id.
void MediationSim::Reset() {
    thread().Clear();
    MaxSdkCallbacks::ClearAll();
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.settings = MediationSimSettings{};
    // Comes after the settings are restored, so the generator starts from the default seed and not
    // from the one last configured.
    s.rng.seed(s.settings.seed);
    s.sdkKey.clear();
    s.verbose = false;
    s.initCalls = 0;
    s.initialized = false;
    for (auto& m : s.ready) m.clear();
    s.banners.clear();
    s.bannersCreated = 0;
    s.calls.clear();
    s.showing.reset();
}

}  // namespace Engine::Sdk
