/*
 * Fills the bubble from its payload, then lets one coroutine run the whole show: entrance, pulsing
 * prompt, wait for a press, exit and close. OnActive only sets content; Start launches the
 * routine, whose awaits fix the order of the steps.
 */
#include "screens/ChatBoxController.h"

#include "framework/screens/Manager.h"
#include "gameplay/stages/ClientData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace Engine;
using Zarn::View::Manager;

void ChatBoxController::OnActive(const std::any& data) {
    if (!data.has_value()) return;
    // The pointer form of any_cast gives null for another type instead of throwing.
    const ClientData* client = std::any_cast<ClientData>(&data);
    if (!client) {
        Debug::LogError("ChatBoxController: the payload is not a client");
        return;
    }
    if (Text* order = _orderText.get()) order->text = client->orderText;
    if (Image* ava = _clientAva.get()) ava->sprite = client->clientAva;
}

void ChatBoxController::Start() { StartCoroutine(ChatRoutine()); }

Routine ChatBoxController::ChatRoutine() {
    if (Animator* anim = _anim.get()) anim->Play(HomeChat);
    co_await WaitForSeconds(1.15f);
    if (GameObject* prompt = _tapToContinue.get()) {
        prompt->SetActive(true);
        prompt->transform()->SetLocalScale(Vector3::one() * 0.95f);
        _pulse = Tweens::Scale(prompt->transform(), 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    }
    // The wait begins after the entrance, so an earlier press does not skip the prompt.
    co_await WaitUntil([] { return Input::GetMouseButtonDown(0); });
    // The pulse loops without end, so it has to be stopped explicitly.
    _pulse.Kill();
    if (GameObject* prompt = _tapToContinue.get()) prompt->SetActive(false);
    if (Animator* anim = _anim.get()) anim->Play(HomeTranstion);
    co_await WaitForSeconds(1.0f);
    // The bubble closes itself: another popup (the no-internet screen) may be above it by now.
    Manager::Close(this);
}

void ChatBoxController::OnClose() { Manager::Close(this); }
