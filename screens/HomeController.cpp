/*
 * Offers the chat on start: right away when the policy is already accepted, otherwise from the
 * callback handed to the "Policy" scene. ShowChat works from the order text and close callback
 * that OnActive stores, so that data has to arrive first.
 */
#include "screens/HomeController.h"

#include "framework/screens/Manager.h"
#include "gameplay/stages/ClientData.h"
#include "platform/engine.h"
#include "screens/ChatBoxController.h"
#include "services/User.h"

using namespace Engine;
using Zarn::View::Manager;

void HomeController::OnActive(const std::any& data) {
    if (const SceneData* d = std::any_cast<SceneData>(&data)) _data = *d;
}

void HomeController::Start() {
    if (PlayerPrefs::GetInt(ACCEPT_POLICY, 0) != 0) {
        ShowChat();
        return;
    }
    Ref<HomeController> self = this;
    Manager::Add("Policy", {}, nullptr, [self] {
        if (self) self->ShowChat();
    });
}

void HomeController::ShowChat() {
    // Copied so that the chat's callback holds the function itself and does not depend on this
    // screen still existing.
    auto onCloseChat = _data.onCloseChat;
    if (User::StageId() >= 3) {
        if (onCloseChat) onCloseChat();
        return;
    }
    ClientData client;
    client.orderText = _data.orderText;
    Manager::Add(ChatBoxController::CHATBOX_SCENE_NAME, client, nullptr, [onCloseChat] {
        if (onCloseChat) onCloseChat();
    });
}

void HomeController::OnClickBlank() { Manager::Close(); }
void HomeController::OnClickShop() { Manager::Add("Shop"); }
void HomeController::OnClickSetting() { Manager::Add("Setting"); }
