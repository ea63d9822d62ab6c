#pragma once
// The client's chat bubble ("ChatBox"), opened on top of the first stage: the client's avatar
// and order play in, a prompt pulses until the finger goes down anywhere, then the bubble plays
// out and closes itself. The back key is ignored while it is open.
#include <any>
#include <string>

#include "framework/screens/Controller.h"
#include "platform/animation/Animator.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

class ChatBoxController : public Zarn::View::Controller {
public:
    static constexpr const char* CHATBOX_SCENE_NAME = "ChatBox";
    static constexpr const char* HomeChat = "HomeChat";
    static constexpr const char* HomeTranstion = "HomeTranstion";

    // Scene wiring.
    Engine::Ref<Engine::Text> _orderText;
    Engine::Ref<Engine::Animator> _anim;
    Engine::Ref<Engine::Image> _clientAva;
    Engine::Ref<Engine::Text> _clientName;  // never written
    Engine::Ref<Engine::GameObject> _tapToContinue;

    std::string SceneName() const override { return CHATBOX_SCENE_NAME; }
    // A ClientData payload fills the order and the avatar; no payload leaves the scene's.
    void OnActive(const std::any& data) override;
    void OnKeyBack() override {}
    void OnClose();

    void Start() override;

private:
    Engine::Routine ChatRoutine();
    Engine::Tween _pulse;
};
