#pragma once
// The home overlay inside the gameplay screen, in its simple form: once shown it switches
// finger input on and announces itself; the first press outside the UI starts the stage and
// hides the overlay.
#include "gameplay/gamescreen/IHomeControl.h"

class HomeControl : public IHomeControl {
public:
    void OnEnable() override;
    void Update() override;

private:
    bool _announced = false;
    bool _started = false;
};
