#pragma once
// One of a group of exclusive tab buttons: its background and linked panel follow its state.
#include <memory>

#include "platform/engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace Vesmer::GameUI {

class VETabButton : public Engine::Component {
public:
    std::shared_ptr<Engine::Sprite> tabOff, tabOn;
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::GameObject> tabLink;
    int id = 0;
    Engine::Action<VETabButton*> onClick;
    bool active = false;

    bool Active() const { return active; }
    int Id() const { return id; }
    void OnClick() { onClick.Invoke(this); }
    void ToggleActive(bool isOn);
};

}  // namespace Vesmer::GameUI
