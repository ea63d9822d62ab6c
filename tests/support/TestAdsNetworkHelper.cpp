/*
 * Plays the part of an ad network under a test's control: each request is recorded in calls, then
 * answered as the static script dictates. Load answers pass through After, which runs them at
 * once, after a real-time delay, or not at all. Adverts that reach the screen pass through
 * ShowFor, which keeps the close callback in _close until the timer, DeliverClose or
 * AdvertStillShown takes it. Install must run before the ads manager creates its adapter, and
 * Current then returns the instance created last.
 */
#include "tests/support/TestAdsNetworkHelper.h"

#include "ads/AdsManager.h"

using namespace Engine;

namespace {
Ref<TestAdsNetworkHelper> g_Current;
}

void TestAdsNetworkHelper::Install() {
    // Resets the script, so a test sets its own values after Install, not before.
    script = Script{};
    g_Current = nullptr;
    Resources::RegisterPrefab(AdsManager::MAXAdHelperResourcesPath, [](Transform* parent) {
        GameObject* go = GameObject::Create("TestAdsNetworkHelper", parent);
        g_Current = go->AddComponent<TestAdsNetworkHelper>();
        return go;
    });
}

TestAdsNetworkHelper* TestAdsNetworkHelper::Current() { return g_Current.get(); }

void TestAdsNetworkHelper::Record(const std::string& what, AdPlacement::Type placement) {
    calls.push_back(what + " " + placement.ToString());
}

// Matches the whole recorded string: "Reward 500" is counted, while "Reward" alone finds nothing.
// HideBanner and AdvertStillShown are recorded without a placement.
int TestAdsNetworkHelper::Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls)
        if (c == call) ++n;
    return n;
}

Routine TestAdsNetworkHelper::Delayed(float seconds, std::function<void()> fn) {
    co_await WaitForSecondsRealtime(seconds);
    fn();
}

// With Never, fn is dropped and the caller gets no answer.
void TestAdsNetworkHelper::After(When when, std::function<void()> fn) {
    if (when == When::Now) {
        fn();
    } else if (when == When::Later) {
        StartCoroutine(Delayed(script.loadSeconds, std::move(fn)));
    }
}

void TestAdsNetworkHelper::ShowFor(std::function<void()> close) {
    ++shownAdverts;
    // Ties the timer to this show. If show 1 is closed early by DeliverClose and show 2 starts,
    // the timer of show 1 wakes with id 1 against _showId 2 and leaves the new advert alone.
    const uint64_t id = ++_showId;
    _close = close;
    // Only Never is handled here. DisplayFails is read in ShowInterstitial alone, so rewarded and
    // app open adverts still close after showSeconds under it.
    if (script.close == Close::Never) return;
    StartCoroutine(Delayed(script.showSeconds, [this, id] {
        if (id != _showId || !_close) return;
        // _close is emptied before the call, so the callback sees no advert on screen and may
        // start another show without its new _close being wiped.
        auto c = std::move(_close);
        _close = nullptr;
        c();
    }));
}

void TestAdsNetworkHelper::ShowBanner(AdPlacement::Type placement, InterstitialDelegate onAdLoaded) {
    ShowBanner(placement, std::make_shared<BannerTransform>(), std::move(onAdLoaded));
}

void TestAdsNetworkHelper::ShowBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform>,
                                      InterstitialDelegate onAdLoaded) {
    Record("ShowBanner", placement);
    // onAdLoaded is answered here but not stored: ReloadBanner keeps answering the callback from
    // the first load.
    if (bannerPlacement == placement && !bannerVisible && !_bannerLoading && _bannerCallback) {
        // A hidden banner of the same placement shows again.
        bannerVisible = true;
        if (onAdLoaded) onAdLoaded(true);
        return;
    }
    if (bannerPlacement == placement && (bannerVisible || _bannerLoading))
        return;  // as the mediation adapter: no answer
    bannerPlacement = placement;
    _bannerCallback = onAdLoaded;
    _bannerLoading = true;
    // bannerFill is read when the answer arrives, so a test can still change it during the delay.
    After(script.bannerAnswer, [this] {
        _bannerLoading = false;
        bannerVisible = script.bannerFill;
        if (_bannerCallback) _bannerCallback(script.bannerFill);
    });
}

void TestAdsNetworkHelper::ReloadBanner(bool ok) {
    _bannerLoading = false;
    bannerVisible = ok;
    if (_bannerCallback) _bannerCallback(ok);
}

void TestAdsNetworkHelper::HideBanner() {
    calls.push_back("HideBanner");
    bannerVisible = false;
}

void TestAdsNetworkHelper::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    ShowInterstitial(placement, nullptr, std::move(onAdClosed));
}

void TestAdsNetworkHelper::ShowInterstitial(AdPlacement::Type placement, InterstitialDelegate onAdDisplay,
                                            InterstitialDelegate onAdClosed) {
    Record("ShowInterstitial", placement);
    if (!interstitialReady) {
        if (onAdClosed) onAdClosed(false);
        if (onAdDisplay) onAdDisplay(false);
        return;
    }
    // Showing uses up the loaded advert even when the display fails; another request is needed
    // before the next show.
    interstitialReady = false;
    if (script.close == Close::DisplayFails) {
        if (onAdDisplay) onAdDisplay(false);
        if (onAdClosed) onAdClosed(false);
        return;
    }
    if (onAdDisplay && script.reportDisplay) onAdDisplay(true);
    ShowFor([onAdClosed] {
        if (onAdClosed) onAdClosed(true);
    });
}

void TestAdsNetworkHelper::RequestInterstitialNoShow(AdPlacement::Type placement, InterstitialDelegate onAdLoaded,
                                                     bool) {
    Record("RequestInterstitialNoShow", placement);
    // An advert already loaded answers at once, whatever interstitialAnswer says.
    if (interstitialReady) {
        if (onAdLoaded) onAdLoaded(true);
        return;
    }
    After(script.interstitialAnswer, [this, onAdLoaded] {
        interstitialReady = script.interstitialFill;
        if (onAdLoaded) onAdLoaded(script.interstitialFill);
    });
}

void TestAdsNetworkHelper::RequestInterstitialRewardedNoShow(AdPlacement::Type placement, RewardDelegate onAdLoaded) {
    Record("RequestInterstitialRewardedNoShow", placement);
    // Rewarded interstitials fail at once; the script has no setting for them.
    if (onAdLoaded) onAdLoaded(RewardResult{RewardResult::Type::LoadFailed, ""});
}

void TestAdsNetworkHelper::ShowInterstitialRewarded(AdPlacement::Type placement, RewardDelegate onAdClosed) {
    Record("ShowInterstitialRewarded", placement);
    if (onAdClosed) onAdClosed(RewardResult{RewardResult::Type::LoadFailed, ""});
}

void TestAdsNetworkHelper::Reward(AdPlacement::Type placement, RewardDelegate onFinish) {
    Record("Reward", placement);
    After(script.rewardAnswer, [this, onFinish] {
        // Copied before the show, so later script changes don't alter this advert's result.
        const RewardResult outcome = script.rewardOutcome;
        // Only Finished and Canceled imply an advert was on screen. Other outcomes are reported
        // without ShowFor, leaving shownAdverts unchanged.
        if (outcome.type != RewardResult::Type::Finished && outcome.type != RewardResult::Type::Canceled) {
            if (onFinish) onFinish(outcome);
            return;
        }
        ShowFor([onFinish, outcome] {
            if (onFinish) onFinish(outcome);
        });
    });
}

void TestAdsNetworkHelper::RequestAppOpenAd(AdPlacement::Type placement, RewardDelegate onAdLoaded) {
    Record("RequestAppOpenAd", placement);
    if (appOpenReady) {
        if (onAdLoaded) onAdLoaded(RewardResult{RewardResult::Type::Finished, ""});
        return;
    }
    After(script.appOpenAnswer, [this, onAdLoaded] {
        appOpenReady = script.appOpenFill;
        if (onAdLoaded)
            onAdLoaded(
                RewardResult{script.appOpenFill ? RewardResult::Type::Finished : RewardResult::Type::LoadFailed, ""});
    });
}

void TestAdsNetworkHelper::ShowAppOpenAd(AdPlacement::Type placement, InterstitialDelegate onAdClosed) {
    Record("ShowAppOpenAd", placement);
    if (!appOpenReady) {
        if (onAdClosed) onAdClosed(false);
        return;
    }
    appOpenReady = false;
    ShowFor([onAdClosed] {
        if (onAdClosed) onAdClosed(true);
    });
}

void TestAdsNetworkHelper::DeliverClose() {
    // Does nothing once the advert has closed or been lost, so a close is delivered at most once
    // per show.
    if (!_close) return;
    auto c = std::move(_close);
    _close = nullptr;
    c();
}

bool TestAdsNetworkHelper::AdvertStillShown(ShownAdvert) {
    calls.push_back("AdvertStillShown");
    // Also true when no advert is on screen. Otherwise dropping _close means the pending timer
    // finds nothing to call, and the show's close callback never runs.
    if (!script.loseOnBackground || !_close) return true;
    // The advert is gone without its close.
    _close = nullptr;
    ++lostInBackground;
    return false;
}
