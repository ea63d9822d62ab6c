/*
 * Drives the AdMob SDK for interstitial and rewarded units. Initalize has to be answered before a
 * load is accepted; a load fills the map entry of its unit id, and a show takes the advert from
 * that entry, hooks its events and displays it. SDK callbacks hold the client weakly and pass
 * through the dispatcher, so a client may disappear while a request is pending and the request is
 * still answered.
 */
#include "ads/booster/AdmobBooster.h"

#include "platform/dispatcher.h"
#include "platform/engine/Runtime.h"

namespace Tollvik::AdsManager {

using namespace Engine::Sdk::Admob;

namespace {
// The constant exists for its initialiser, which registers the reset hook while the program's
// static objects are being set up.
const bool g_ResetHook = [] {
    Engine::Runtime::AddResetHook([] { AdmobBooster::ResetForWorld(); });
    return true;
}();
}  // namespace

namespace {

// A show request answered once, on the main thread, whichever of close and failure comes.
std::function<void(bool)> OnceOnMainThread(AdRequestOptionPtr option) {
    // Both handlers of a show share this flag, so the first queued answer to run wins: a failure
    // followed by a close gives onAdClose a single false.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    return [option, answered](bool closed) {
        Engine::Dispatcher::Enqueue([option, answered, closed] {
            if (answered->exchange(true)) return;
            if (option && option->onAdClose) option->onAdClose(closed);
        });
    };
}

void Answer(const AdRequestOptionPtr& option, bool loaded) {
    if (option && option->onAdLoaded) option->onAdLoaded(loaded);
}

}  // namespace

void AdmobBooster::Initalize() {
    if (_initalize) return;
    // Held weakly so that a pending start-up answer does not keep a discarded client alive.
    std::weak_ptr<AdmobBooster> self = weak_from_this();
    MobileAds::Initialize([self](const InitializationStatus&) {
        Engine::Dispatcher::Enqueue([self] {
            auto client = self.lock();
            if (!client) return;
            // The maps exist before anything can read the client as initialised.
            client->_interAds.emplace();
            client->_rewardAds.emplace();
            client->_initalize = true;
        });
    });
}

void AdmobBooster::LoadInterstitial(const std::string& id, AdRequestOptionPtr option) {
    // Until the start-up answer has been processed on the main thread, a load is refused inside
    // the call.
    if (!_initalize || !_interAds) {
        Answer(option, false);
        return;
    }
    auto it = _interAds->find(id);
    if (it == _interAds->end()) {
        (*_interAds)[id] = nullptr;
    } else if (it->second) {
        // An advert still fit to show is reused: the request succeeds within the call, with no
        // network load and no OnInterLoaded event.
        if (it->second->CanShowAd()) {
            Answer(option, true);
            return;
        }
        // An advert that can no longer be shown is released before its slot is emptied for the new
        // load.
        it->second->Destroy();
        it->second = nullptr;
    }
    LoadInterstitialFromNetwork(id, std::move(option));
}

void AdmobBooster::LoadInterstitialFromNetwork(const std::string& id, AdRequestOptionPtr option) {
    std::weak_ptr<AdmobBooster> self = weak_from_this();
    // The id and the request are captured by value, because the caller's references may be gone
    // when the SDK answers.
    InterstitialAd::Load(id, AdRequest{}, [self, id, option](std::shared_ptr<InterstitialAd> ad, const std::optional<LoadAdError>& error) {
        Engine::Dispatcher::Enqueue([self, id, option, ad, error] {
            auto client = self.lock();
            // An advert that arrives together with an error counts as a failure. If the client has
            // gone, a good advert is not stored, but the request and the static event still hear
            // of it.
            if (ad && !error) {
                if (client && client->_interAds) (*client->_interAds)[id] = ad;
                if (option) option->adObject = ad;
                Answer(option, true);
                OnInterLoaded(option ? option->name : "", ad);
            } else {
                Answer(option, false);
                // A failure that carries no error object is reported with a default one.
                OnInterLoadFail(option ? option->name : "", error.value_or(LoadAdError{}));
            }
        });
    });
}

void AdmobBooster::LoadReward(const std::string& id, AdRequestOptionPtr option) {
    if (!_initalize || !_rewardAds) {
        Answer(option, false);
        return;
    }
    auto it = _rewardAds->find(id);
    if (it == _rewardAds->end()) (*_rewardAds)[id] = nullptr;
    else {
        // Unlike the interstitial path, a stored rewarded advert is dropped even if it could still
        // be shown, so each accepted load goes to the network.
        if (it->second) it->second->Destroy();
        it->second = nullptr;
    }
    std::weak_ptr<AdmobBooster> self = weak_from_this();
    RewardedAd::Load(id, AdRequest{}, [self, id, option](std::shared_ptr<RewardedAd> ad, const std::optional<LoadAdError>& error) {
        Engine::Dispatcher::Enqueue([self, id, option, ad, error] {
            auto client = self.lock();
            if (ad && !error) {
                if (client && client->_rewardAds) (*client->_rewardAds)[id] = ad;
                if (option) option->adObject = ad;
                Answer(option, true);
            } else {
                Answer(option, false);
            }
        });
    });
}

void AdmobBooster::ShowInterstitial(const std::string& id, AdRequestOptionPtr option) {
    // This local reference keeps the advert alive through the show even if its map entry is
    // replaced meanwhile.
    std::shared_ptr<InterstitialAd> ad;
    if (_interAds) {
        auto it = _interAds->find(id);
        if (it != _interAds->end()) ad = it->second;
    }
    if (!ad || !ad->CanShowAd()) {
        // A refusal is answered directly, before this method returns, and not through the
        // dispatcher; callers must be ready for the callback inside their own call.
        if (option && option->onAdClose) option->onAdClose(false);
        return;
    }
    auto answer = OnceOnMainThread(option);
    // The handlers are attached before Show, so an answer raised during that call is not missed.
    ad->OnAdFullScreenContentClosed += [answer] { answer(true); };
    ad->OnAdFullScreenContentFailed += [answer](const AdError&) { answer(false); };
    RegisterInterAdEvent(option ? option->name : "", ad);
    ad->Show();
}

void AdmobBooster::ShowReward(const std::string& id, AdRequestOptionPtr option) {
    // Follows the same steps as ShowInterstitial, with the earned reward as an additional
    // callback.
    std::shared_ptr<RewardedAd> ad;
    if (_rewardAds) {
        auto it = _rewardAds->find(id);
        if (it != _rewardAds->end()) ad = it->second;
    }
    if (!ad || !ad->CanShowAd()) {
        if (option && option->onAdClose) option->onAdClose(false);
        return;
    }
    auto answer = OnceOnMainThread(option);
    ad->OnAdFullScreenContentClosed += [answer] { answer(true); };
    ad->OnAdFullScreenContentFailed += [answer](const AdError&) { answer(false); };
    const std::string name = option ? option->name : "";
    RegisterRewardAdEvent(name, ad);
    // The reward travels separately from onAdClose: a true there says that the advert closed, not
    // that the reward was earned.
    ad->Show([name](const Reward& reward) { OnRewardShow(name, reward); });
}

namespace {
// The six events of one advert, each raised on the main thread under the request's name.
template <class AdPtr, class PaidEvent, class NameEvent, class FailEvent>
void RegisterEvents(const std::string& name, const AdPtr& ad, PaidEvent& paid, NameEvent& clicked, NameEvent& closed,
                    FailEvent& failed, NameEvent& opened, NameEvent& impression) {
    using Engine::Dispatcher;
    // The event is captured by reference and used later from the queue, which is sound only
    // because the events passed in are static members. The value and the error are copied, since
    // the SDK's references need not outlast its callback.
    ad->OnAdPaid += [name, &paid](const AdValue& v) { Dispatcher::Enqueue([name, &paid, v] { paid(name, v); }); };
    ad->OnAdClicked += [name, &clicked] { Dispatcher::Enqueue([name, &clicked] { clicked(name); }); };
    ad->OnAdFullScreenContentClosed += [name, &closed] { Dispatcher::Enqueue([name, &closed] { closed(name); }); };
    ad->OnAdFullScreenContentFailed += [name, &failed](const AdError& e) { Dispatcher::Enqueue([name, &failed, e] { failed(name, e); }); };
    ad->OnAdFullScreenContentOpened += [name, &opened] { Dispatcher::Enqueue([name, &opened] { opened(name); }); };
    ad->OnAdImpressionRecorded += [name, &impression] { Dispatcher::Enqueue([name, &impression] { impression(name); }); };
}
}  // namespace

void AdmobBooster::RegisterInterAdEvent(const std::string& name, const std::shared_ptr<InterstitialAd>& ad) {
    // Four of these parameters have the same type, so the compiler does not catch a swapped pair;
    // keep the order clicked, closed, opened, impression.
    RegisterEvents(name, ad, OnInterAdPaid, OnInterAdClicked, OnInterAdFullScreenContentClosed, OnInterAdFullScreenContentFailed,
                   OnInterAdFullScreenContentOpened, OnInterAdImpressionRecorded);
}

void AdmobBooster::RegisterRewardAdEvent(const std::string& name, const std::shared_ptr<RewardedAd>& ad) {
    RegisterEvents(name, ad, OnRewardAdPaid, OnRewardAdClicked, OnRewardAdFullScreenContentClosed,
                   OnRewardAdFullScreenContentFailed, OnRewardAdFullScreenContentOpened, OnRewardAdImpressionRecorded);
}

// A newly added static event needs its own line here, or its listeners carry over into the next
// world.
void AdmobBooster::ResetForWorld() {
    SetInstance(nullptr);
    OnInterLoaded.Clear();
    OnInterLoadFail.Clear();
    OnInterAdPaid.Clear();
    OnInterAdImpressionRecorded.Clear();
    OnInterAdClicked.Clear();
    OnInterAdFullScreenContentOpened.Clear();
    OnInterAdFullScreenContentClosed.Clear();
    OnInterAdFullScreenContentFailed.Clear();
    OnRewardLoaded.Clear();
    OnRewardLoadFail.Clear();
    OnRewardAdPaid.Clear();
    OnRewardAdImpressionRecorded.Clear();
    OnRewardAdClicked.Clear();
    OnRewardAdFullScreenContentOpened.Clear();
    OnRewardAdFullScreenContentClosed.Clear();
    OnRewardAdFullScreenContentFailed.Clear();
    OnRewardShow.Clear();
}

}  // namespace Tollvik::AdsManager
