#pragma once
// The look shared by the game's screens and the gameplay controls: 9-sliced cards and candy
// buttons drawn by tools/art (assets/UI), icons over them, and labels. Positions and sizes are
// canvas units (1080 x 1920 on a default screen); `anchor` places the element in its parent.
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render/Texture.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace UiKit {

enum class Tint { Green, Yellow, Blue, Pink, Grey };

// Dark ink for text on light cards; white for text on buttons.
Engine::Color Ink();

// A rect transform on the UI layer; a zero size stretches it over its parent.
Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);
// A picture "UI/<name>" 9-sliced with `border` pixels on every side (cached per name and border).
std::shared_ptr<Engine::Sprite> SlicedSprite(const std::string& name, float border);
// A sprite by resource path; null (logged) when missing.
std::shared_ptr<Engine::Sprite> Picture(const std::string& path);

// A cream card.
Engine::Image* Panel(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                     Engine::Vector2 position, Engine::Vector2 size);
// A plain image of `sprite` (or of a colour when it is null), not a click target.
Engine::Image* Picture(const std::string& name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> sprite,
                       Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
// The white glyph "UI/Icon_<icon>".
Engine::Image* Icon(Engine::Transform* parent, const std::string& icon, Engine::Vector2 anchor,
                    Engine::Vector2 position, float size);
Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text, int fontSize,
                    Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                    Engine::Color color = Ink());

// A wide candy button with an optional icon left of its caption.
Engine::Button* TextButton(const std::string& name, Engine::Transform* parent, const std::string& caption,
                           const std::string& icon, Tint tint, Engine::Vector2 anchor, Engine::Vector2 position,
                           Engine::Vector2 size);
// A round button showing one icon.
Engine::Button* RoundButton(const std::string& name, Engine::Transform* parent, const std::string& icon, Tint tint,
                            Engine::Vector2 anchor, Engine::Vector2 position, float diameter);

}  // namespace UiKit
