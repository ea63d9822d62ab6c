#pragma once
// The privacy policy screen "Policy" (no path of the game opens it; the loading bar carries its
// own policy panel). Accepting stores "ACCEPT_POLICY" = 1 and forces the store to disk.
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
};
