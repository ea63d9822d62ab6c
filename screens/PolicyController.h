#pragma once
// The privacy policy screen "Policy", opened by the "Home" screen before its chat (the loading bar
// carries its own policy panel). Accepting stores "ACCEPT_POLICY" = 1, forces the store to disk
// and closes the screen; the back key does nothing.
#include <string>

#include "framework/screens/Controller.h"

class PolicyController : public Zarn::View::Controller {
public:
    static constexpr const char* POLICY_SCENE_NAME = "Policy";
    // Preferences key: 0 or absent until the policy is accepted, then 1.
    static constexpr const char* ACCEPT_POLICY = "ACCEPT_POLICY";

    std::string urlPolicy;

    std::string SceneName() const override { return POLICY_SCENE_NAME; }
    void OnKeyBack() override {}
    void AcceptPolicy();
    void OpenPolicy();

    // Registers the "Policy" scene.
    static void Register();
};
