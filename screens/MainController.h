#pragma once
// The start-up screen of the first scene "Main": it drives a launch from the first frame to the
// first stage in ticks of 0.1 s of real time. It wires the ads layer to the screen manager,
// runs the consent flow, the ads manager, the analytics wait and the attribution reporter in a
// fixed order, decides and shows the launch advert (app-open, or an interstitial in its place),
// applies the remote ads settings once the remote fetch has settled, and starts the saved stage
// once the launch advert is over and the loading bar is full. It raises the bar's target on the
// way (0.3, 0.5, 0.7, 0.9, 1.0). "Main" is never on the screen stack.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "framework/screens/Controller.h"
#include "platform/engine.h"
#include "platform/format.h"

namespace Korvalen::AdsMediation {
class ShowAdOnAppResumeBase;
}

class MainController : public Zarn::View::Controller {
public:
    static constexpr const char* MAIN_SCENE_NAME = "Main";
    static constexpr const char* PREF_OPEN_COUNT = "OPEN_COUNT";

    // The resume-advert component of the scene.
    Engine::Ref<Korvalen::AdsMediation::ShowAdOnAppResumeBase> _appResume;
    bool firebaseCallbackSuccess = false;
    bool showOpenAds = false;
    bool showInterInstead = false;
    std::optional<int32_t> _ATTStatus;
    int32_t _waitMiliSec = 100;
    bool doneLoadAds = false;
    bool firebaseRemoteConfigInitDone = false;

    std::string SceneName() const override { return MAIN_SCENE_NAME; }
    void OnKeyBack() override {}

    void OnFirebaseReady(Engine::Object* sender, bool isReady);
    // "Main_Show" and the screen view "Main".
    static void SendMainShow();
    void InitAdsManager();
    // Applies the remote ads settings; runs when the remote fetch has settled, also after "Main"
    // has gone.
    static void CheckShowOpenAds();
    void GoToNextScene();
    void PreloadInGameAd();
    void CheckPolicyAndOpenGame();

    // Operations that no path of the game reaches.
    void SetCurrentATTStatus(int32_t status) { _ATTStatus = status; }
    void AuthorizationTrackingReceived(int32_t status);
    void CheckEnableAdvertiserTracking() {}
    void PreloadAd();
    void OnFinishLoadAds(bool) { doneLoadAds = true; }
    // Today at hour:minute local time; tomorrow at that time when today's lies less than 3 hours
    // after `now` (or has passed).
    static Engine::DateTime GetRemindTime(int hour, int minute,
                                          std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // The launch advert's state of this run, shared with the advert callbacks (main thread).
    bool OpenAdReady() const { return _openAdReady; }
    bool OpenAdCompleted() const { return _openAdCompleted; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine StartRoutine();
    // The mediation SDK's app-open hidden event, where the SDK raises it: handed to the main
    // thread, where the launch advert ends.
    void OpenAdCallback();
    void OnLaunchAdvertOver();
    // The booster's settings from "ads_booster_config"; a malformed text is logged, and the
    // settings applied before the bad member stay.
    static void ApplyBoosterConfig(const std::string& text);

    Engine::WaitForSecondsRealtime wait{0.1f};
    bool _openAdReady = false;
    bool _openAdCompleted = false;
    Engine::SubscriptionId _hiddenSubscription = 0;
};
