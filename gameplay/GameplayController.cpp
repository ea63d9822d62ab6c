/*
 * Runs the current drawing step on every fixed tick, adds to the play time while measuring is on,
 * and animates the two in-play hints.
 */
#include "gameplay/GameplayController.h"

using namespace Engine;

void GameplayController::ShowResetButton() {
    Transform* button = _resetButton.get();
    // A button already showing is left alone, so repeated calls from successive steps don't
    // restart its pop-in.
    if (!button || button->gameObject()->activeSelf()) return;
    button->gameObject()->SetActive(true);
    button->SetLocalScale(Vector3::zero());
    _resetButtonTween = Tweens::Scale(button, 1.0f, 0.4f).SetEase(Ease::OutBack);
}

void GameplayController::ToogleHoldToDrawText(bool isOn) {
    GameObject* hint = _holdToDraw.get();
    if (!hint) return;
    if (isOn) {
        hint->SetActive(true);
        hint->transform()->SetLocalScale(Vector3::one() * 0.95f);
        _holdToDrawTween =
            Tweens::Scale(hint->transform(), 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    } else {
        hint->SetActive(false);
        // The pulse loops without end (-1), so hiding the hint must also kill it.
        _holdToDrawTween.Kill();
    }
}

void GameplayController::FixedUpdate() {
    _linkCmBehavior.Executed();
    if (_measurePlayingTime) sessionData.playTimeSec += Time::fixedDeltaTime();
}

void GameplayController::OnDestroy() { _linkCmBehavior.Dispose(); }
