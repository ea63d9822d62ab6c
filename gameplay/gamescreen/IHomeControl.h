#pragma once
// The home overlay inside the gameplay screen, as the screen sees it: it announces when it has
// shown itself (finger input on) and when the player's first tap starts the stage, and it takes
// the client's order to show.
#include "gameplay/stages/ClientData.h"
#include "platform/engine.h"

class IHomeControl : public Engine::Component {
public:
    Engine::Action<> onShowHome;
    Engine::Action<> onPlayGame;
    ClientData _clientData;
};
