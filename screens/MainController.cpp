/*
 * Runs the launch as one coroutine, StartRoutine, which Start begins and which ends by loading the
 * saved stage. Callbacks from analytics, adverts and the ads SDK do not advance it themselves:
 * they set flags such as firebaseCallbackSuccess, _openAdReady and _openAdCompleted, and the
 * coroutine polls these between waits. The waits for analytics and for the advert's load have a
 * time budget, so a silent service delays these steps but does not block them. Callbacks hold a
 * Ref to the screen and test it, because they may arrive after the scene has gone.
 */
#include "screens/MainController.h"

#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads/AdsManager.h"
#include "ads/RemoteConfigAdsPlacement.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "ads/booster/AdsBoosterRevenue.h"
#include "ads/consent/UmpHandler.h"
#include "ads/max/MAXAdsWrapper.h"
#include "framework/screens/Manager.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/dispatcher.h"
#include "platform/engine/Counters.h"
#include "platform/format.h"
#include "platform/vibration.h"
#include "screens/CheckNoInternet.h"
#include "screens/LoadingController.h"
#include "screens/MainLoading.h"
#include "services/AppsFlyerWrapper.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "services/User.h"

using namespace Engine;
using Korvalen::AdsMediation::ShowAdOnAppResumeBase;
using Korvalen::AdsMediation::MAXWrapper::MAXAdsWrapper;
using Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper;
using Tollvik::AdsManager::AdsBoosterRevenue;
using Tollvik::AdsManager::AdType;
using Zarn::View::Manager;

namespace {
std::string SinceStartUp() { return Format("{0}", Time::realtimeSinceStartup()); }
MainLoading* Bar() { return MainLoading::Instance(); }
}  // namespace

void MainController::Awake() {
    if (ShowAdOnAppResumeBase* resume = _appResume.get()) resume->SetAdPlacement(AdPlacement::Common_AppResume);
    // Lowered for the start of the launch; StartRoutine raises it once it requests a launch
    // advert, and OnLaunchAdvertOver raises it again.
    ShowAdOnAppResumeBase::overrideShowAdOnResume = false;
    MAXAdsWrapper::TIMEOUT_LOADING_APPOPENAD = 15.0f;
}

void MainController::Start() { StartCoroutine(StartRoutine()); }

void MainController::OnDestroy() {
    // Zero means no subscription. This covers a screen destroyed before StartRoutine reaches its
    // own removal; both places zero the id, so it is not removed twice.
    if (_hiddenSubscription) MAXAdsWrapper::onAOAdHiddenEvent.Remove(_hiddenSubscription);
    _hiddenSubscription = 0;
}

Routine MainController::StartRoutine() {
    // 1. The ads layer's loading toggle drives the screen manager's overlay.
    AdsManager::onToggleLoading += &Manager::LoadingAnimation;
    AdsBoosterRevenue::Instance()->Init();
    co_await wait;

    // 2. Configuration, analytics readiness and consent.
    SetCurrentATTStatus(0);
    // A starting value only: CheckShowOpenAds replaces it with the remote
    // "time_between_inter_sec", or 30 when that is absent.
    AdsManager::TIME_BETWEEN_ADS = 15.0f;
    Manager::SetLoadingSceneName(LoadingController::LOADING_SCENE_NAME);
    Manager::SetShieldColor({0.0f, 0.0f, 0.0f, 0.7f});
    Vibration::Init();
    Bar()->_targetLoadingValue = 0.3f;
    Ref<MainController> self = this;
    FirebaseManager::CheckWaitForReady([self](Object* sender, bool ready) {
        // An outcome that comes after "Main" has gone still sends the screen's events.
        if (self)
            self->OnFirebaseReady(sender, ready);
        else
            SendMainShow();
    });
    // The fallback is true, so consent is still asked for when no remote value is available. The
    // routine stays here until the consent flow ends, which keeps it ahead of the ads manager's
    // initialisation.
    if (FirebaseRemoteConfigHelper::GetBool("enable_gdpr", true)) {
        co_await UmpHandler::CoInitUmp();
    }

    // 3. The ads manager.
    Debug::Log("Init AdsManager: Time: " + SinceStartUp());
    InitAdsManager();
    co_await wait;

    // 4. The launch count: the very first launch shows no launch advert.
    const int openCount = PlayerPrefs::GetInt(PREF_OPEN_COUNT, 0);
    // Decided from the count before it is raised: the first launch reads 0 and shows no advert,
    // the second reads 1 and may show one.
    showOpenAds = openCount != 0;
    PlayerPrefs::SetInt(PREF_OPEN_COUNT, AddClamped(openCount, 1));
    // Type 2 picks an interstitial; other values, and the fallback 1, keep the app-open advert.
    if (showOpenAds) showInterInstead = FirebaseRemoteConfigHelper::GetInt("open_ad_type", 1) == 2;
    Bar()->_targetLoadingValue = 0.5f;
    co_await NextFrame{};

    // 5. The launch advert's request, then the analytics wait.
    _openAdReady = false;
    // The request goes out before the analytics wait so that the advert can load during it.
    if (showOpenAds) {
        Debug::Log("Preload Ads: Time: " + SinceStartUp());
        ShowAdOnAppResumeBase::overrideShowAdOnResume = true;
        auto onAdLoaded = [self](bool success) {
            if (self) self->_openAdReady = success;
        };
        if (showInterInstead)
            AdsManager::Instance()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, onAdLoaded, false);
        else
            AdsManager::Instance()->RequestAppOpenAd(AdPlacement::Common_AppOpen, onAdLoaded, false);
    } else {
        // Nothing was requested, so "ready" here only lets the later wait be skipped; showOpenAds
        // still prevents a show.
        _openAdReady = true;
    }
    // About 30 ticks of 0.1 s. The loop waits before it tests again, and a callback that has
    // already come skips it altogether.
    float budget = 3.0f;
    if (!firebaseCallbackSuccess) {
        do {
            co_await wait;
            budget -= 0.1f;
        } while (!firebaseCallbackSuccess && budget > 0.0f);
    }
    Debug::Log("Finish Firebaase: Time: " + SinceStartUp());
    co_await NextFrame{};

    // 6. The attribution reporter, then the launch-advert wait.
    Bar()->_targetLoadingValue = 0.7f;
    Debug::Log("Finish ATT: Time: " + SinceStartUp());
    if (AppsFlyerWrapper* attribution = AppsFlyerWrapper::Instance()) attribution->Initialize();
    // A fresh budget of about 100 ticks, which starts after the analytics wait; the advert may
    // therefore have had roughly 13 s in total since its request. A failed load leaves the flag
    // false, just like one still pending.
    budget = 10.0f;
    if (!_openAdReady) {
        do {
            co_await wait;
            budget -= 0.1f;
        } while (!_openAdReady && budget > 0.0f);
    }

    // 7. The launch advert, when there is one to show.
    Debug::Log("Finish Wait For Open Ad");
    _openAdCompleted = false;
    Bar()->_targetLoadingValue = 0.9f;
    // With no advert to close, completion is set here; otherwise the hand-over loop below would
    // wait for a callback that nobody sends.
    if (!showOpenAds || !_openAdReady) {
        Debug::Log("Open Ad Not Ready to show");
        _openAdCompleted = true;
    } else if (showInterInstead) {
        Debug::Log(Format("Show Inter As Open Ad, Loaded Status: {0}", _openAdReady));
        AdsManager::AdRequestOption option;
        option.showLoading = false;
        // Runs on closing whatever the result, since the launch only needs to know that the
        // interstitial is over.
        option.onAdClosed = [self](bool) {
            if (self) self->_openAdCompleted = true;
        };
        AdsManager::Instance()->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, option);
    } else {
        // Subscribed before the show is requested, so that the hidden event cannot come before
        // there is a handler.
        _hiddenSubscription =
            MAXAdsWrapper::onAOAdHiddenEvent.Add([self](AdPlacement::Type, const MAXAdsWrapper::AdInfo&) {
                // The SDK's thread: the flags and the time scale are written on the main thread.
                Dispatcher::Enqueue([self] {
                    if (self) self->OpenAdCallback();
                });
            });
        Debug::Log(Format("Show Open Ad, Loaded Status: {0}Time: {1}", _openAdReady, Time::realtimeSinceStartup()));
        AdsManager::Instance()->ShowAppOpenAd(AdPlacement::Common_AppOpen, [self](bool shown) {
            // A refused or failed show raises no hidden event: the launch advert is over all
            // the same.
            if (!shown && self) self->OnLaunchAdvertOver();
        });
    }
    // Raised while the advert may still be showing, so the bar can fill behind it. The loop below
    // needs both conditions, in whichever order they come true.
    Bar()->_targetLoadingValue = 1.0f;

    // 8. The hand-over, once the launch advert is over and the bar is full.
    while (!(_openAdCompleted && Bar()->LoadBarCompleted())) co_await NextFrame{};
    GoToNextScene();
    if (_hiddenSubscription) MAXAdsWrapper::onAOAdHiddenEvent.Remove(_hiddenSubscription);
    _hiddenSubscription = 0;
}

void MainController::OpenAdCallback() {
    Debug::Log("Close Open Ad");
    OnLaunchAdvertOver();
}

// Reached from the hidden event or from a refused show. It writes fixed values, so a second call
// before the hand-over changes nothing.
void MainController::OnLaunchAdvertOver() {
    Time::SetTimeScale(1.0f);
    _openAdCompleted = true;
    ShowAdOnAppResumeBase::overrideShowAdOnResume = true;
}

// The readiness result is ignored on purpose of the wait: a negative answer also sets the flag,
// because the launch needs an answer and not a success.
void MainController::OnFirebaseReady(Object*, bool) {
    SendMainShow();
    firebaseCallbackSuccess = true;
}

void MainController::SendMainShow() {
    FirebaseManager::LogEvent("Main_Show");
    FirebaseManager::LogScreenView("Main", "Main");
}

void MainController::InitAdsManager() {
    // The handler captures nothing and calls a static method, so it can run after this screen is
    // destroyed. It also ignores the fetch result: after a failed fetch the settings come from
    // whatever values or fallbacks the helper returns.
    RemoteConfigAdsPlacement::CheckAndHandleFetchConfig([](bool) { MainController::CheckShowOpenAds(); });
    AdsManager::Instance()->Initialize();
}

void MainController::CheckShowOpenAds() {
    AdsManager::TIME_BETWEEN_ADS = static_cast<float>(FirebaseRemoteConfigHelper::GetInt("time_between_inter_sec", 30));
    CheckNoInternet::rmcfRequireInternet = FirebaseRemoteConfigHelper::GetBool("is_require_internet", true);
    const std::string text = FirebaseRemoteConfigHelper::GetString("ads_booster_config", "");
    // No text means no booster settings to apply; the booster keeps its present state.
    if (text.empty()) return;
    ApplyBoosterConfig(text);
}

namespace {

// A number of the booster configuration that its type can hold; a larger one is refused.
template <class T>
T NumberMember(const nlohmann::json& v) {
    // Reading as double first lets the range be tested before the cast, since converting an
    // out-of-range double to int or float is undefined. For int, 3000000000 is refused because it
    // exceeds 2147483647, while 2.7 passes and becomes 2. The negated test would refuse NaN as
    // well.
    const double d = v.get<double>();  // a type error for anything but a number
    if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
          d <= static_cast<double>(std::numeric_limits<T>::max())))
        throw std::range_error("the number is out of range");
    return static_cast<T>(d);
}

}  // namespace

void MainController::ApplyBoosterConfig(const std::string& text) {
    AdsBoosterRevenue* booster = AdsBoosterRevenue::Instance();
    // Holds the key being read, so the handlers can name it. It must be changed before each read,
    // or the log blames the previous key.
    std::string member = "active";
    try {
        const nlohmann::json config = nlohmann::json::parse(text);
        const bool active = config.at(member).get<bool>();
        booster->SetActive(active);
        // An inactive booster needs no further keys, so their absence is not reported.
        if (!active) return;
        const std::string info = FirebaseRemoteConfigHelper::GetString("ads_booster_info", "");
        if (!info.empty()) booster->SetupAdsBoosterInfo(info);
        member = "timeBetweenLoadAd";
        booster->timeBetweenLoadAd = NumberMember<float>(config.at(member));
        member = "number_load_ads_inter";
        // Settings take effect one by one. If "number_load_ads_reward" is missing, for example,
        // the load interval and the interstitial count are already applied, at() throws, and both
        // ratios stay untouched.
        booster->SetNumberLoadAd(AdType::Interstitial, NumberMember<int>(config.at(member)));
        member = "number_load_ads_reward";
        booster->SetNumberLoadAd(AdType::Rewarded, NumberMember<int>(config.at(member)));
        member = "eCPM_ratio_increase_inter";
        booster->Set_eCPM_RatioIncrease(AdType::Interstitial, NumberMember<float>(config.at(member)));
        member = "eCPM_ratio_increase_reward";
        booster->Set_eCPM_RatioIncrease(AdType::Rewarded, NumberMember<float>(config.at(member)));
    } catch (const nlohmann::json::parse_error& e) {
        Debug::LogError(std::string("MainController: ads_booster_config is not JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("MainController: ads_booster_config member \"" + member + "\": " + e.what());
    } catch (const std::range_error& e) {
        Debug::LogError("MainController: ads_booster_config member \"" + member + "\": " + e.what());
    }
}

void MainController::GoToNextScene() {
    Debug::Log("Go To Next Scene");
    // Requested before the stage is opened, to give the adverts loading time while it starts.
    PreloadInGameAd();
    CheckPolicyAndOpenGame();
}

void MainController::PreloadInGameAd() {
    AdsManager::Instance()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, nullptr, false);
    AdsManager::Instance()->RequestAppOpenAd(AdPlacement::Common_AppResume, nullptr, false);
}

// Only starts the saved stage; asking for acceptance is the work of the loading bar's policy
// panel.
void MainController::CheckPolicyAndOpenGame() {
    Debug::Log("Check Policy and Open Game");
    GameplayController::LoadGamePlay(User::StageId());
}

void MainController::AuthorizationTrackingReceived(int32_t status) {
    _ATTStatus = status;
    // The event is logged from the dispatcher's queue rather than from the calling thread.
    // Statuses 1 and 2 count as a refusal and 3 as acceptance; others, such as 0, log nothing.
    Dispatcher::Enqueue([status] {
        if (status == 1 || status == 2)
            FirebaseManager::LogEvent("AppTrackingConsent_Reject");
        else if (status == 3)
            FirebaseManager::LogEvent("AppTrackingConsent_Accept");
    });
}

// Asked for 20:00, a call at 10:00 gives today, since 10 hours remain. A call at 18:30 gives
// tomorrow because only 1.5 hours remain, and so does one at 21:00, where the difference is
// negative.
DateTime MainController::GetRemindTime(int hour, int minute, std::chrono::system_clock::time_point now) {
    const std::time_t nowSeconds = std::chrono::system_clock::to_time_t(now);
    std::tm at{};
    localtime_r(&nowSeconds, &at);
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = 0;
    at.tm_isdst = -1;  // the zone's rule for that day
    std::time_t remind = std::mktime(&at);
    if (std::difftime(remind, nowSeconds) < 3.0 * 60.0 * 60.0) {
        Debug::Log("Time too close or too late to notify, scheduled to tomorrow");
        // mktime normalises the date, so day 32 of a month becomes the 1st of the next.
        at.tm_mday += 1;
        at.tm_hour = hour;
        at.tm_min = minute;
        at.tm_sec = 0;
        // The first mktime filled this field in for today and may have shifted the hour. Time and
        // flag are set afresh because the clocks may change overnight.
        at.tm_isdst = -1;
        remind = std::mktime(&at);
    }
    return DateTime::FromTimePoint(std::chrono::system_clock::from_time_t(remind), false);
}

void MainController::PreloadAd() {
    Ref<MainController> self = this;
    // OnFinishLoadAds marks loading as done for a failure as well as a success.
    auto done = [self](bool success) {
        if (self) self->OnFinishLoadAds(success);
    };
    if (showInterInstead)
        AdsManager::Instance()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, done, false);
    else
        AdsManager::Instance()->RequestAppOpenAd(AdPlacement::Common_AppOpen, done, false);
}
