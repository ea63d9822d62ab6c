#pragma once
// A palette entry: a colour, an optional fill texture, and how the palette shows it.
#include <memory>

#include "platform/engine.h"
#include "platform/render/Texture.h"

struct Pattern {
    Engine::Color color;
    std::shared_ptr<Engine::Sprite> texture;
    bool requireAd2Unlock = false;
    bool showFreeIcon = false;
    bool showHandTut = false;

    // A new record at every read: opaque black with the default fill texture.
    static Pattern DefaultPattern();
};
