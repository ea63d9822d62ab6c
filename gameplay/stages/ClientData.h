#pragma once
// What the gameplay screen hands to the home overlay and the chat bubble: the client's order,
// with its icon name already in place, and the client's picture.
#include <memory>
#include <string>

#include "platform/render/Texture.h"

struct ClientData {
    std::string orderText;
    std::shared_ptr<Engine::Sprite> clientAva;
};
