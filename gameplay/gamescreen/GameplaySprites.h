#pragma once
// The pictures the gameplay screen draws for itself: the praise stars and the palette's hand.
#include <memory>

#include "platform/engine.h"
#include "platform/render/Texture.h"

namespace GameplaySprites {

// A praise picture: a star of `color`.
std::shared_ptr<Engine::Sprite> Star(Engine::Color color);

// The palette's hint: a hand whose index finger points down at the slot under it.
std::shared_ptr<Engine::Sprite> PointingHand();

}  // namespace GameplaySprites
