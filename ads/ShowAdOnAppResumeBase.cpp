#include "ads/ShowAdOnAppResumeBase.h"

#include "ads/AdsManager.h"
#include "ads/BannerCoverController.h"

using namespace Engine;

namespace Korvalen::AdsMediation {

namespace {
const bool g_ResetHook = [] {
    Runtime::AddResetHook([] {
        ShowAdOnAppResumeBase::overrideShowAdOnResume = true;
        ShowAdOnAppResumeBase::resumeCountWithoutAd = 0;
        ShowAdOnAppResumeBase::timeBetweenAppOpenAdSec = 3.0f;
    });
    return true;
}();

void ToggleCover(bool on) {
    if (BannerCoverController* cover = BannerCoverController::Instance.get()) cover->ToggerBannerCover(on);
}
}  // namespace

void ShowAdOnAppResumeBase::Start() { Object::DontDestroyOnLoad(gameObject()); }

bool ShowAdOnAppResumeBase::ShowingInterOrRewardAd() {
    AdsManager* manager = AdsManager::instance.get();
    if (!manager) return false;
    // An advert ended by this very return counts as still showing: no advert follows it.
    return manager->ShowingInterstitial() || manager->ShowingRewardAd() || manager->AdvertEndedByResumeThisFrame();
}

void ShowAdOnAppResumeBase::SetAdPlacement(AdPlacement::Type placement) { appOpenAdPlacement = placement; }

void ShowAdOnAppResumeBase::OnApplicationPause(bool paused) {
    AdsManager* manager = AdsManager::instance.get();
    if (!manager || !AdsManager::Initialized() || paused || !showAdOnResume || !overrideShowAdOnResume || ShowingInterOrRewardAd() ||
        _state != State::Ready)
        return;
    if (resumeCountWithoutAd > 0) {
        --resumeCountWithoutAd;
    } else {
        if (auto banner = manager->CurrentShowingBanner()) {
            _showingBanner = *banner;
            auto transform = std::make_shared<BannerTransform>();
            if (auto current = manager->CurrentShowingBannerTransform()) transform->adPosition = current->adPosition;
            _showingBannerTransform = transform;
        }
        if (_showingBanner) {
            manager->HideBanner();
            ToggleCover(false);
        }
        Ref<ShowAdOnAppResumeBase> self = this;
        manager->ShowAppOpenAd(appOpenAdPlacement, [self](bool ok) {
            if (self) self->OnOpenAdClose(ok);
        });
        _timerShowAd = 0.0f;
        _state = State::OnCooldown;
    }
    if (resumeCountWithoutAd < 0) resumeCountWithoutAd = 0;
}

void ShowAdOnAppResumeBase::OnOpenAdClose(bool isSuccess) {
    AdsManager* manager = AdsManager::instance.get();
    if (!manager) return;
    manager->RequestAppOpenAd(appOpenAdPlacement, nullptr, false);
    if (_showingBanner && _showingBannerTransform) {
        RestoreBanner(*_showingBanner, _showingBannerTransform);
        _showingBanner.reset();
        _showingBannerTransform.reset();
    }
}

void ShowAdOnAppResumeBase::RestoreBanner(AdPlacement::Type placement, std::shared_ptr<BannerTransform> transform) {
    AdsManager* manager = AdsManager::instance.get();
    if (!manager) return;
    // Refused now (offline, hidden by the rules): the banner and its cover wait until they may
    // show again instead of staying away until the next stage.
    if (manager->DoNotShowAds(placement)) {
        _restoreBanner = placement;
        _restoreBannerTransform = std::move(transform);
        ToggleCover(false);
        return;
    }
    _restoreBanner.reset();
    _restoreBannerTransform.reset();
    manager->ShowBanner(placement, std::move(transform), nullptr);
    ToggleCover(true);
}

void ShowAdOnAppResumeBase::Update() {
    if (_state == State::OnCooldown) {
        if (_timerShowAd < timeBetweenAppOpenAdSec)
            _timerShowAd += Time::deltaTime();
        else
            _state = State::Ready;
    }
    if (!_restoreBanner) return;
    AdsManager* manager = AdsManager::instance.get();
    if (!manager) return;
    if (manager->CurrentShowingBanner()) {
        // Shown again meanwhile (a new stage): nothing left to restore.
        _restoreBanner.reset();
        _restoreBannerTransform.reset();
        return;
    }
    // Checked about twice a second; the offline test comes before any rule lookup.
    if (Time::frameCount() % 30 != 0) return;
    if (AdsManager::HasNoInternet()) return;
    RestoreBanner(*_restoreBanner, _restoreBannerTransform);
}

}  // namespace Korvalen::AdsMediation
