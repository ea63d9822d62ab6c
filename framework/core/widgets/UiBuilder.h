#pragma once
// Builds the UI pieces that scenes are made of: rectangles, panels, labels, buttons and
// overlay canvases, on the "UI" layer. One place for them, so every screen looks alike.
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vesmer::GameUI {

class UiBuilder {
public:
    static inline const Engine::Color kTextColor{0.15f, 0.15f, 0.2f, 1.0f};
    static inline const Engine::Color kPanelColor{0.97f, 0.95f, 0.9f, 1.0f};
    static inline const Engine::Color kButtonColor{1.0f, 0.85f, 0.3f, 1.0f};

    // A rectangle under `parent`, anchored at `anchor` (both corners) and centred at `position`
    // from it with `size`; stretched over the parent when `size` is zero.
    static Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                                       Engine::Vector2 position, Engine::Vector2 size);
    // A coloured rectangle.
    static Engine::RectTransform* Panel(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                                        Engine::Vector2 position, Engine::Vector2 size, Engine::Color color);
    // A centred text that lets clicks through.
    static Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text,
                               int fontSize, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
    // A coloured face with a centred label; `onClick` is added when given.
    static Engine::Button* TextButton(const std::string& name, Engine::Transform* parent, const std::string& text,
                                      Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                      std::function<void()> onClick = {}, Engine::Color color = kButtonColor,
                                      int fontSize = 44);
    // A root object with a screen-space overlay canvas at `sortingOrder` that takes clicks.
    static Engine::GameObject* OverlayCanvas(const std::string& name, Engine::Transform* parent, int sortingOrder);
};

}  // namespace Vesmer::GameUI
