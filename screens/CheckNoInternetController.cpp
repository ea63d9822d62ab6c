/*
 * Blocks play while the connection is gone and lifts the block when the reconnect event arrives.
 * Start turns finger drawing off and subscribes, OnMMEvent leads to CloseSelf, and OnDestroy
 * undoes what Start did and tells the watchdog that the screen has gone. Register supplies the
 * builder that lays out the panel.
 */
#include "screens/CheckNoInternetController.h"

#include "ads/AdsManager.h"
#include "framework/core/MMEventManager.h"
#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/ScreenBuilder.h"
#include "gameplay/lines/FuncHelper.h"
#include "platform/ui.h"
#include "screens/CheckNoInternet.h"

using namespace Engine;
using Zarn::View::Manager;

namespace {
void SetFinger(bool on) {
    if (FuncHelper* finger = FuncHelper::Instance()) finger->SetEnableFinger(on);
}
}  // namespace

void CheckNoInternetController::Start() {
    SetFinger(false);
    MMEventManager::AddListener<GameEvent>(this);
    _listening = true;
}

void CheckNoInternetController::OnDestroy() {
    // The cleanup sits here rather than in CloseSelf, so that an unload without the event also
    // restores the finger.
    SetFinger(true);
    // The flag covers destruction before Start has subscribed.
    if (_listening) MMEventManager::RemoveListener<GameEvent>(this);
    _listening = false;
    if (CheckNoInternet* watchdog = CheckNoInternet::Instance()) watchdog->OnScreenGone();
}

void CheckNoInternetController::OnMMEvent(GameEvent e) {
    // The subscription is by event type, so other game events arrive here too and are told apart
    // by name.
    if (e.name != CheckNoInternet::ReConnectInternet) return;
    AdsManager::Instance()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, nullptr, false);
    CloseSelf();
}

// A popup opened above it stays; only this screen hides and leaves the stack.
void CheckNoInternetController::CloseSelf() { Manager::Close(this); }

void CheckNoInternetController::Register() {
    SceneManager::RegisterScene(CHECKNOINTERNET_SCENE_NAME, [] {
        using namespace Vesmer::GameUI::Rounded;
        // MakePanelScreen fills this in and the widgets below take it as their parent, so that
        // call has to come first.
        Transform* panel = nullptr;
        Zarn::View::MakePanelScreen<CheckNoInternetController>("CheckNoInternet", {880, 820}, &panel);
        Image* ribbon = Panel("TitleRibbon", panel, Berry, {0, 410}, {600, 130}, 65);
        Label("Title", ribbon->transform(), "NO INTERNET", 60, {0, 4}, {580, 120}, Color::white(), true);
        // A little signal icon: three bars, the last one crossed out.
        for (int i = 0; i < 3; ++i)
            Panel("Bar" + std::to_string(i), panel, i < 2 ? Sky : Mist, {-80.0f + 80.0f * i, 130.0f + 30.0f * i},
                  {56, 80.0f + 60.0f * i}, 20);
        Label("Message", panel, "Please check your connection.\nThe game goes on as soon as you are back online.", 46,
              {0, -150}, {760, 300});
    });
}
