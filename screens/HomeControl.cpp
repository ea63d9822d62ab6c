/*
 * Runs the way from the home view into play. Start shows the chat first on stage 1 and otherwise
 * goes straight to PlayRoutine, which raises onShowHome, waits for a finger press, raises
 * onPlayGame and deactivates the object. That last step also fires OnDisable, which puts back the
 * shield colour that ShowChat made transparent.
 */
#include "screens/HomeControl.h"

#include "framework/core/GameEvent.h"
#include "framework/screens/Manager.h"
#include "gameplay/lines/Const.h"
#include "gameplay/lines/FuncHelper.h"
#include "screens/ChatBoxController.h"
#include "services/FirebaseManager.h"
#include "services/User.h"

using namespace Engine;
using Zarn::View::Manager;

void HomeControl::Start() {
    ShowChat();
    FirebaseManager::LogEvent("Home_Show");
}

void HomeControl::ShowChat() {
    if (User::StageId() != 1) {
        StartCoroutine(PlayRoutine());
        return;
    }
    if (GameObject* shop = _shop.get()) shop->SetActive(false);
    Manager::SetShieldColor({0, 0, 0, 0});
    Ref<HomeControl> self = this;
    Manager::Add(ChatBoxController::CHATBOX_SCENE_NAME, _clientData, nullptr, [self] {
        // A coroutine can't start on an inactive object, so the callback checks that home is still
        // alive and active.
        if (self && self->gameObject()->activeInHierarchy()) self->StartCoroutine(self->PlayRoutine());
    });
}

Routine HomeControl::PlayRoutine() {
    // A paused or slowed game holds home back until the time scale is exactly 1.
    co_await WaitUntil([] { return Time::timeScale() == 1.0f; });
    if (FuncHelper* finger = FuncHelper::Instance()) finger->SetEnableFinger(true);
    onShowHome();
    co_await WaitUntil([] {
        FuncHelper* finger = FuncHelper::Instance();
        return finger && finger->FingerDownThisFrame();
    });
    onPlayGame();
    FirebaseManager::LogEvent("Home_Game_Start", Const::FbParam_StageId, std::to_string(User::StageId()));
    gameObject()->SetActive(false);
}

void HomeControl::OnDisable() { Manager::SetShieldColor(Manager::DefaultShieldColor()); }

void HomeControl::OnClickShop() {
    // One shop at a time: a second tap while it opens does nothing.
    if (_shopOpen) return;
    _shopOpen = true;
    Ref<HomeControl> self = this;
    Manager::Add("Shop", {}, nullptr, [self] {
        // CloseShop is triggered even when this object is already gone.
        if (self) self->_shopOpen = false;
        GameEvent::Trigger(GameEvent::CloseShop);
    });
}

void HomeControl::OnClickSetting() { Manager::Add("Setting"); }
