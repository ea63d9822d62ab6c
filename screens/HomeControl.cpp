#include "screens/HomeControl.h"

#include "gameplay/lines/FuncHelper.h"

void HomeControl::OnEnable() {
    _announced = false;
}

void HomeControl::Update() {
    FuncHelper* finger = FuncHelper::Instance();
    if (!finger) return;
    if (!_announced) {
        finger->_enableFinger = true;
        _announced = true;
        onShowHome();
        return;
    }
    if (_started || !finger->FingerDownThisFrame()) return;
    _started = true;
    onPlayGame();
    gameObject()->SetActive(false);
}
