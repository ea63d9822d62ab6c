#pragma once
// The "Home" screen: a stand-alone home with the chat bubble, the shop and the settings. No
// path of the game opens it.
#include <any>
#include <functional>
#include <string>

#include "framework/screens/Controller.h"

class HomeController : public Zarn::View::Controller {
public:
    static constexpr const char* HOME_SCENE_NAME = "Home";
    static constexpr const char* ACCEPT_POLICY = "ACCEPT_POLICY";

    struct SceneData {
        std::string orderText;
        std::function<void()> onCloseChat;
    };

    std::string SceneName() const override { return HOME_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnKeyBack() override {}

    // Below level 3 the bubble shows the order (as a client without a picture) and
    // onCloseChat runs once it has hidden; from level 3 on onCloseChat runs at once.
    void ShowChat();
    void OnClickBlank();
    void OnClickShop();
    void OnClickSetting();

    void Start() override;

    const SceneData& Scene_Data() const { return _data; }

private:
    SceneData _data;
};
