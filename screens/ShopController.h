#pragma once
// The shop ("Shop"): every pencil skin and fill texture as a ShopItem entry. Only its back
// button closes it: 200 ms later it asks for an interstitial and, whatever the outcome, the shop
// closes itself. The back key is ignored.
#include <string>

#include "framework/screens/Controller.h"
#include "platform/tasks.h"

class ShopController : public Zarn::View::Controller {
public:
    static constexpr const char* SHOP_SCENE_NAME = "Shop";

    std::string SceneName() const override { return SHOP_SCENE_NAME; }
    void OnKeyBack() override {}
    // A second tap while the first is handled, or while the shop hides, does nothing.
    void OnClickBack();

private:
    Engine::Task Back();
    // From the tap until the close is asked for; the shop's hide takes over from there.
    bool _closing = false;
};
