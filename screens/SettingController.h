#pragma once
// The settings screen "Setting": finger drawing stops while it is open; switches for music,
// sound effects and vibration; the back key or its close button closes it.
#include <any>
#include <string>

#include "framework/screens/Controller.h"

class SettingController : public Zarn::View::Controller {
public:
    static constexpr const char* SETTING_SCENE_NAME = "Setting";

    std::string SceneName() const override { return SETTING_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    // Bound to the music switch.
    void ToggleMusic(bool isOn);

    // Registers the "Setting" scene.
    static void Register();
};
