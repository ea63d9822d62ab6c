#pragma once
// Builds the "Gameplay" scene: the game camera, the pencil with its painting and movers, the
// praise, the screen's canvas with its bars, order bubble, hints, confirm button and palette,
// and the components that keep the hints and the pencil clear of the controls. The home overlay
// and the shop's items come from the layers above, through GameplayScreenParts.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine.h"

namespace Engine {
class Button;
}  // namespace Engine
class GameplayController;
class IHomeControl;
class ShopItemData;

// The home overlay as the layer above builds it inside the screen.
struct GameplayHome {
    IHomeControl* home = nullptr;
    // Its "Tap to play" prompt, placed with the screen's other hints.
    Engine::GameObject* tapToPlay = nullptr;
    // Its buttons, which the hints keep clear of.
    std::vector<Engine::Button*> buttons;
};

struct GameplayScreenParts {
    // Builds the home overlay (inactive) under the safe area `parent`; `holdToDraw` is the
    // screen's hold-to-draw hint.
    std::function<GameplayHome(Engine::Transform* parent, Engine::GameObject* holdToDraw)> buildHome;
    // Every item of the shop.
    std::function<std::vector<std::shared_ptr<ShopItemData>>()> shopItems;
};

// Builds the scene's objects under a new root "Gameplay" and returns its controller.
GameplayController* BuildGameplayScreen(const GameplayScreenParts& parts);
