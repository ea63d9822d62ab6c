#include "screens/ShopController.h"

#include "framework/screens/Manager.h"
#include "gameplay/gamescreen/AdsWrapper.h"

using namespace Engine;
using Zarn::View::Manager;

void ShopController::OnClickBack() {
    // Once its close has been asked for, the shop's own hide keeps later taps out.
    if (_closing || IsClosing()) return;
    _closing = true;
    Tasks::Run(this, Back());
}

Task ShopController::Back() {
    co_await Tasks::Delay(200);
    Ref<ShopController> self = this;
    AdsWrapper::RequestAndShowInterstitial(AdPlacement::Inter_ButtonClick, [self](bool) {
        if (!self) return;
        self->_closing = false;
        // The shop closes itself, also when another popup has opened above it meanwhile.
        Manager::Close(self.get());
    });
}
