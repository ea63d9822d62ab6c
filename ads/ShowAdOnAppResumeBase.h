#pragma once
// Shows an app-open advert when the player returns to the application, hiding the banner and
// its cover while it is up and restoring both when it closes. One static switch,
// overrideShowAdOnResume, turns the feature off while something else owns the screen.
#include <memory>
#include <optional>

#include "ads/AdPlacement.h"
#include "ads/BannerTransform.h"
#include "platform/engine.h"

namespace Korvalen::AdsMediation {

class ShowAdOnAppResumeBase : public Engine::Component {
public:
    enum class State { Ready = 0, OnCooldown = 1 };

    AdPlacement::Type appOpenAdPlacement = AdPlacement::App_Open_Ad;
    bool showAdOnResume = true;
    static inline bool overrideShowAdOnResume = true;
    static inline int resumeCountWithoutAd = 0;
    static inline float timeBetweenAppOpenAdSec = 3.0f;

    static void SetNotShowAdOnNextResume() { resumeCountWithoutAd = 1; }

    State state() const { return _state; }
    float timerShowAd() const { return _timerShowAd; }
    std::optional<AdPlacement::Type> showingBanner() const { return _showingBanner; }

    void Start() override;
    virtual bool ShowingInterOrRewardAd();
    virtual void OnOpenAdClose(bool isSuccess);
    virtual void SetAdPlacement(AdPlacement::Type placement);
    void OnApplicationPause(bool paused) override;
    void Update() override;

private:
    std::optional<AdPlacement::Type> _showingBanner;
    std::shared_ptr<BannerTransform> _showingBannerTransform;
    // A banner whose restore the manager refused (offline, hidden): shown once it may be.
    std::optional<AdPlacement::Type> _restoreBanner;
    std::shared_ptr<BannerTransform> _restoreBannerTransform;
    float _timerShowAd = 0.0f;
    State _state = State::Ready;

    void RestoreBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> transform);
};

// The component placed in the first scene.
class ShowAdOnAppResume : public ShowAdOnAppResumeBase {};

}  // namespace Korvalen::AdsMediation
