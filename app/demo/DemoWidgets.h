#pragma once
// Small UI builders shared by the demo screens.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace App::Demo {

// A rectangle under `parent`, centred at `position` with `size` (stretched over the parent
// when `size` is zero).
Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, Engine::Vector2 position = {},
                                Engine::Vector2 size = {});
Engine::Image* MakePanel(const std::string& name, Engine::Transform* parent, Engine::Color color,
                         Engine::Vector2 position = {}, Engine::Vector2 size = {});
Engine::Text* MakeLabel(Engine::Transform* parent, const std::string& text, int fontSize, Engine::Vector2 position,
                        Engine::Vector2 size);
Engine::Button* MakeButton(Engine::Transform* parent, const std::string& label, Engine::Vector2 position,
                           std::function<void()> onClick);

}  // namespace App::Demo
