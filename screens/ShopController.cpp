/*
 * Handles the shop's back tap: the first one sets a flag that stays set, so later taps cannot
 * start a second close.
 */
#include "screens/ShopController.h"

#include "framework/screens/Manager.h"
#include "gameplay/gamescreen/AdsWrapper.h"

using namespace Engine;
using Zarn::View::Manager;

void ShopController::OnClickBack() {
    if (_closing) return;
    _closing = true;
    Tasks::Run(this, Back());
}

Task ShopController::Back() {
    co_await Tasks::Delay(200);
    AdsWrapper::RequestAndShowInterstitial(AdPlacement::Inter_ButtonClick, [](bool) { Manager::Close(); });
}
