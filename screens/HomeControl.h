#pragma once
// The home overlay inside the gameplay screen: the shop and settings buttons over the picture.
// On level 1 it first opens the client's chat bubble ("ChatBox") with a clear shield; once the
// time scale is 1 it switches finger input on and announces itself (onShowHome), and the first
// press outside the UI starts the stage (onPlayGame) and hides the overlay.
#include "gameplay/gamescreen/IHomeControl.h"
#include "platform/engine.h"

class HomeControl : public IHomeControl {
public:
    // Scene wiring.
    Engine::Ref<Engine::GameObject> _holdToDraw;  // nothing here uses it
    Engine::Ref<Engine::GameObject> _shop;        // the shop button, hidden on level 1

    // Stores the client (the gameplay screen writes _clientData directly).
    void Setup(const ClientData& client) { _clientData = client; }
    // Opens the shop on top; "CloseShop" once it has hidden.
    void OnClickShop();
    void OnClickSetting();

    void Start() override;
    void OnDisable() override;

private:
    void ShowChat();
    Engine::Routine PlayRoutine();
    bool _shopOpen = false;
};
