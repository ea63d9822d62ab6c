#pragma once
// The controller of the loading-overlay scene "Loading", shown by the screen manager while an
// advert loads.
#include <string>

#include "framework/screens/Controller.h"

class LoadingController : public Zarn::View::Controller {
public:
    static constexpr const char* LOADING_SCENE_NAME = "Loading";

    std::string SceneName() const override { return LOADING_SCENE_NAME; }

    // Registers the "Loading" scene: a dimmed screen with a turning ring.
    static void Register();
};
