#pragma once
// A scriptable ad network adapter for tests: registered as the mediation adapter's resource,
// the ads manager creates it when it initialises. Each format is filled or not, answers at once,
// after a delay of real time or never; a shown advert closes after a while, never, or fails to
// display. Every call is recorded.
#include <memory>
#include <string>
#include <vector>

#include "ads/IAdsNetworkHelper.h"
#include "platform/engine.h"

enum class TestAdsWhen { Now, Later, Never };
enum class TestAdsClose { AfterShow, Never, DisplayFails };

struct TestAdsScript {
    bool interstitialFill = true;
    TestAdsWhen interstitialAnswer = TestAdsWhen::Later;
    bool bannerFill = true;
    TestAdsWhen bannerAnswer = TestAdsWhen::Later;
    RewardResult rewardOutcome{RewardResult::Type::Finished, ""};
    TestAdsWhen rewardAnswer = TestAdsWhen::Later;
    bool appOpenFill = true;
    TestAdsWhen appOpenAnswer = TestAdsWhen::Now;
    TestAdsClose close = TestAdsClose::AfterShow;
    bool reportDisplay = true;      // false: a network that never reports the display
    float loadSeconds = 0.5f;       // real time until a Later answer
    float showSeconds = 2.0f;       // real time an advert stays on screen
    bool loseOnBackground = false;  // an advert on screen is gone, without its close, on return
};

class TestAdsNetworkHelper : public Engine::Component, public IAdsNetworkHelper {
public:
    using When = TestAdsWhen;
    using Close = TestAdsClose;
    using Script = TestAdsScript;
    static inline Script script;

    // Registers the adapter resource and resets the script.
    static void Install();
    static TestAdsNetworkHelper* Current();

    std::vector<std::string> calls;  // "Reward 500", "ShowBanner 400", ...
    bool interstitialReady = false;
    bool appOpenReady = false;
    bool bannerVisible = false;
    std::optional<AdPlacement::Type> bannerPlacement;
    int shownAdverts = 0;
    int lostInBackground = 0;

    // The advert on screen closes now (a late close).
    void DeliverClose();
    bool AdvertOnScreen() const { return static_cast<bool>(_close); }
    // The kept banner's callback answers again, as at a reload.
    void ReloadBanner(bool ok);
    int Count(const std::string& call) const;

    using IAdsNetworkHelper::ShowBanner;
    using IAdsNetworkHelper::ShowInterstitial;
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
    bool AdvertStillShown(ShownAdvert kind) override;

private:
    InterstitialDelegate _bannerCallback;
    bool _bannerLoading = false;
    // The advert on screen: its close (and reward outcome).
    std::function<void()> _close;
    uint64_t _showId = 0;

    void Record(const std::string& what, AdPlacement::Type placement);
    void After(When when, std::function<void()> fn);
    void ShowFor(std::function<void()> close);
    Engine::Routine Delayed(float seconds, std::function<void()> fn);
};
