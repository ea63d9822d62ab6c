// The simulated mobile ads SDK behind the revenue booster: start-up, loads and shows answered on
// its worker thread after the device profile's latencies, with its fill, faults and paid values.
#include <atomic>
#include <map>
#include <mutex>
#include <random>

#include "platform/admob_sdk.h"
#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/AdvertCard.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk::Admob {

// Settles each load's outcome at once and posts the answer, keeping a record by id for every ad it
// grants. The record decides whether the ad may be shown; showing uses it up, opens the card and
// schedules the opened, impression, paid and reward callbacks. One ad shows at a time, tracked by
// `showingId`, and it closes from the card's button or, when headless, from a timer. The mutex is
// released before callbacks run, so they may call back into this code.
struct AdmobAccess {
    static void SetId(FullScreenAd& ad, uint64_t id) { ad.m_Id = id; }
    static uint64_t Id(const FullScreenAd& ad) { return ad.m_Id; }
};

namespace {

// Card ids of this SDK stay apart from the mediation's.
constexpr uint64_t CardIdBase = uint64_t(1) << 62;

struct AdRecord {
    // Stays 0 until the load's answer runs, and CanShowAd takes 0 as not loaded.
    double loadedAt = 0;
    bool used = false;  // shown (or its show failed)
    bool destroyed = false;
    // Rolled when the ad is shown; its close then waits `lateCloseSeconds`.
    bool late = false;
    // Set by the first press on close, so that further presses are ignored and a reward still
    // pending is withheld.
    bool closing = false;
    AdmobUnitProfile profile;
};

struct State {
    std::mutex mutex;
    AdmobSimSettings settings;
    std::mt19937 rng{7};
    int initCalls = 0;
    std::map<std::string, int> loadRequests;
    int showCalls = 0;
    // Raised before use, so the first id is 1 and 0 can mean no ad. Reset leaves it alone, so an
    // ad from before a reset cannot match a newer record.
    uint64_t nextId = 0;
    std::map<uint64_t, AdRecord> ads;
    // Weak, so this entry does not keep the ad alive; the posted jobs hold it instead.
    std::weak_ptr<FullScreenAd> showing;
    uint64_t showingId = 0;
};

State& S() {
    static State state;
    // Registers the reset hook once, on the first use of the state.
    static const bool hooked = [] {
        Runtime::AddResetHook([] { AdmobSim::Reset(); });
        return true;
    }();
    (void)hooked;
    return state;
}

// Certain outcomes return without drawing a number, so a chance of 0 or 1 does not shift the
// random sequence for later rolls.
bool Roll(State& s, float chance) {
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(s.rng) < chance;
}

AdmobUnitProfile ProfileOf(State& s, const std::string& unit) {
    auto it = s.settings.units.find(unit);
    return it != s.settings.units.end() ? it->second : s.settings.defaults;
}

// No backend counts as headless.
bool Headless() {
    Backend* b = Runtime::backend();
    return !b || b->headless();
}

// The request is counted and its outcome chosen under the lock; only the answer waits for the
// latency. Exactly one of the ad and the error is set when the callback runs.
template <class Ad>
void LoadAd(const std::string& unit, std::function<void(std::shared_ptr<Ad>, const std::optional<LoadAdError>&)> callback) {
    State& s = S();
    std::unique_lock<std::mutex> lock(s.mutex);
    ++s.loadRequests[unit];
    const AdmobUnitProfile p = ProfileOf(s, unit);
    std::optional<LoadAdError> error;
    const bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
    // The first match wins, so an empty unit id reports error 1 even when offline. The `noAnswer`
    // roll returns without posting anything: the callback never runs, though the request was
    // counted.
    if (unit.empty()) error = LoadAdError{1, "Invalid ad unit id"};
    else if (offline) error = LoadAdError{2, "Network error"};
    else if (Roll(s, p.noAnswer)) return;
    else if (!Roll(s, p.fill)) error = LoadAdError{3, "No fill"};
    std::shared_ptr<Ad> ad;
    if (!error) {
        ad = std::make_shared<Ad>(unit);
        AdmobAccess::SetId(*ad, ++s.nextId);
        // Indexing the map creates the record.
        s.ads[s.nextId].profile = p;
    }
    lock.unlock();
    AdmobSim::thread().Post(p.loadLatency, [ad, error, callback] {
        if (ad) {
            std::lock_guard<std::mutex> l(S().mutex);
            auto it = S().ads.find(AdmobAccess::Id(*ad));
            // The lifetime counts from the answer, not from the request. It is stamped before the
            // callback so that CanShowAd can already succeed inside it. The record may be gone
            // after a reset.
            if (it != S().ads.end()) it->second.loadedAt = SimClock::Now();
        }
        if (callback) callback(ad, error);
    });
}

// Serves both the button and the headless timer. Whichever job runs first clears `showingId`; a
// later one for the same id finds no match and returns, so the closed callback runs once.
void PostClose(std::shared_ptr<FullScreenAd> ad, uint64_t id, double delay) {
    AdmobSim::thread().Post(delay, [ad, id] {
        {
            std::lock_guard<std::mutex> lock(S().mutex);
            if (S().showingId != id) return;
            S().showingId = 0;
            S().showing.reset();
        }
        AdvertCard::Close(CardIdBase + id);
        ad->OnAdFullScreenContentClosed();
    });
}

}  // namespace

FullScreenAd::FullScreenAd(std::string adUnitId, bool rewarded) : m_AdUnitId(std::move(adUnitId)), m_Rewarded(rewarded) {}

bool FullScreenAd::CanShowAd() const {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().ads.find(m_Id);
    if (it == S().ads.end()) return false;
    const AdRecord& r = it->second;
    // With a lifetime of 60 s, an ad loaded at 10 can be shown until just before 70.
    return !r.used && !r.destroyed && r.loadedAt > 0 && SimClock::Now() - r.loadedAt < r.profile.loadedLifetime;
}

void FullScreenAd::Destroy() {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().ads.find(m_Id);
    if (it != S().ads.end()) it->second.destroyed = true;
}

void FullScreenAd::ShowAd(std::function<void(const Reward&)> onReward) {
    // Asked before the lock is taken, because CanShowAd locks the same non-recursive mutex.
    const bool showable = CanShowAd();
    State& s = S();
    std::unique_lock<std::mutex> lock(s.mutex);
    ++s.showCalls;
    // The posted jobs hold this pointer, so the ad lives until its callbacks have run. The ad must
    // already be owned by a shared_ptr.
    auto self = shared_from_this();
    auto it = s.ads.find(m_Id);
    std::optional<AdError> error;
    if (!showable || it == s.ads.end()) error = AdError{4, "Ad is not ready"};
    else if (s.showingId) error = AdError{5, "Another ad is showing"};
    else if (Roll(s, it->second.profile.displayFailure)) error = AdError{6, "Failed to show full screen content"};
    // A failed show uses the ad up as well, even when the reason is another ad on screen.
    if (it != s.ads.end()) it->second.used = true;
    if (error) {
        lock.unlock();
        AdmobSim::thread().Post(0.05, [self, error] { self->OnAdFullScreenContentFailed(*error); });
        return;
    }
    AdRecord& r = it->second;
    r.late = Roll(s, r.profile.lateClose);
    // Copied under the lock, since the record may be removed once it is released.
    const AdmobUnitProfile p = r.profile;
    const bool late = r.late;
    const uint64_t id = m_Id;
    // Claimed before unlocking, so a second ShowAd gets error 5.
    s.showingId = id;
    s.showing = self;
    lock.unlock();
    // Only a rewarded ad gets a countdown; an interstitial passes 0.
    AdvertCard::Open(CardIdBase + id, m_Rewarded ? "REWARDED (booster)" : "INTER (booster)", "", m_Rewarded ? p.showSeconds : 0,
                     [] { AdmobSim::PressClose(); });
    AdmobSim::thread().Post(0.05, [self] { self->OnAdFullScreenContentOpened(); });
    AdmobSim::thread().Post(0.06, [self] { self->OnAdImpressionRecorded(); });
    AdmobSim::thread().Post(0.1, [self, p] {
        AdValue value;
        value.Precision = AdValue::PrecisionType::Precise;
        value.Value = p.valueMicros;
        self->OnAdPaid(value);
    });
    // Due just before the headless close: with `showSeconds` 5 the reward comes at 4.95 and the
    // close at 5.
    if (m_Rewarded && onReward)
        AdmobSim::thread().Post(std::max(0.1, p.showSeconds - 0.05), [onReward, id] {
            {
                std::lock_guard<std::mutex> l(S().mutex);
                auto rec = S().ads.find(id);
                // A card that was closed, or whose close button was pressed, before this point
                // earns nothing.
                if (S().showingId != id || (rec != S().ads.end() && rec->second.closing)) return;
            }
            onReward(Reward{"coins", 1});
        });
    // Nobody can press the button when headless, so the close is scheduled here.
    if (Headless()) PostClose(self, id, late ? p.lateCloseSeconds : p.showSeconds);
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onInitialized) {
    double latency;
    bool never;
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        ++S().initCalls;
        latency = S().settings.initLatency;
        never = S().settings.initNeverAnswers;
    }
    // The call is still counted, but the callback never runs.
    if (never) return;
    AdmobSim::thread().Post(latency, [onInitialized] {
        if (onInitialized) onInitialized(InitializationStatus{});
    });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadAd<InterstitialAd>(adUnitId, std::move(callback));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    LoadAd<RewardedAd>(adUnitId, std::move(callback));
}

AdmobSimSettings& AdmobSim::settings() { return S().settings; }
void AdmobSim::Configure(const AdmobSimSettings& settings) {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().settings = settings;
    // Reseeding makes the same settings and calls repeat the same rolls.
    S().rng.seed(settings.seed);
}
int AdmobSim::initializeCalls() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().initCalls;
}
int AdmobSim::loadRequests(const std::string& adUnitId) {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().loadRequests.find(adUnitId);
    return it == S().loadRequests.end() ? 0 : it->second;
}
int AdmobSim::showCalls() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().showCalls;
}
int AdmobSim::liveAds() {
    std::lock_guard<std::mutex> lock(S().mutex);
    int n = 0;
    // Expired ads and ads whose load is still unanswered count too.
    for (const auto& [id, r] : S().ads) n += !r.used && !r.destroyed;
    return n;
}
bool AdmobSim::showing() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().showingId != 0;
}

void AdmobSim::PressClose() {
    std::shared_ptr<FullScreenAd> ad;
    uint64_t id = 0;
    double delay = 0.05;
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        ad = S().showing.lock();
        id = S().showingId;
        auto it = S().ads.find(id);
        // Nothing showing, or a close already under way: the press has no effect.
        if (!ad || it == S().ads.end() || it->second.closing) return;
        it->second.closing = true;
        // Replaces the usual 0.05 s rather than adding to it.
        if (it->second.late) delay = it->second.profile.lateCloseSeconds;
    }
    PostClose(ad, id, delay);
}

SdkThread& AdmobSim::thread() {
    static SdkThread worker("Admob");
    return worker;
}

void AdmobSim::Reset() {
    // Comes before the lock, which the worker's jobs also take.
    thread().Clear();
    State& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.settings = AdmobSimSettings{};
    s.rng.seed(s.settings.seed);
    s.initCalls = 0;
    s.loadRequests.clear();
    s.showCalls = 0;
    s.ads.clear();
    s.showing.reset();
    s.showingId = 0;
}

}  // namespace Engine::Sdk::Admob
