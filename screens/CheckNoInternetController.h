#pragma once
// The blocking screen "CheckNoInternet": finger drawing is off while it is open; the back key
// cannot dismiss it; the reconnection event preloads an interstitial and closes it.
#include <string>

#include "framework/core/GameEvent.h"
#include "framework/core/MMEventListener.h"
#include "framework/screens/Controller.h"

class CheckNoInternetController : public Zarn::View::Controller, public MMEventListener<GameEvent> {
public:
    static constexpr const char* CHECKNOINTERNET_SCENE_NAME = "CheckNoInternet";

    std::string SceneName() const override { return CHECKNOINTERNET_SCENE_NAME; }
    void OnKeyBack() override {}
    void OnMMEvent(GameEvent e) override;

    void Start() override;
    void OnDestroy() override;

    // Registers the "CheckNoInternet" scene.
    static void Register();

private:
    // Closes this screen, also when another popup has opened above it.
    void CloseSelf();
    bool _listening = false;
};
