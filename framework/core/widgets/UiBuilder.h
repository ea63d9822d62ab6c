#pragma once
// The widget kit: the one place that builds the UI pieces scenes are made of (rectangles,
// panels, pictures, labels, buttons, switches and canvases), all on the "UI" layer. Positions
// and sizes are canvas units (1080 x 1920 on a default screen); `anchor` places a piece in its
// parent (both corners), and a zero size stretches it over the parent.
//
// Three looks share the same building blocks:
// - `UiBuilder` itself: flat coloured panels and buttons (the demos, toasts, debug screens);
// - `Rounded`: rounded panels with a soft shadow and buttons on a darker lip, drawn in code
//   (the dialogs: popup, settings, loading, no-internet, the start-up);
// - `Art`: 9-sliced cards, candy buttons and icons from the pictures in assets/UI, drawn by
//   tools/art/make_ui_art.py (the game-flow screens and the gameplay controls).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Vesmer::GameUI {

class UiBuilder {
public:
    static inline const Engine::Color kTextColor{0.15f, 0.15f, 0.2f, 1.0f};
    static inline const Engine::Color kPanelColor{0.97f, 0.95f, 0.9f, 1.0f};
    static inline const Engine::Color kButtonColor{1.0f, 0.85f, 0.3f, 1.0f};

    // A rectangle under `parent`, anchored at `anchor` and centred at `position` from it with
    // `size`; stretched over the parent when `size` is zero.
    static Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                                       Engine::Vector2 position, Engine::Vector2 size);
    // A coloured rectangle; it takes clicks (a blank that catches taps is a clear one).
    static Engine::Image* Panel(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                                Engine::Vector2 position, Engine::Vector2 size, Engine::Color color);
    // A 9-sliced picture of `sprite` tinted by `color`.
    static Engine::Image* Sliced(const std::string& name, Engine::Transform* parent,
                                 std::shared_ptr<Engine::Sprite> sprite, Engine::Vector2 anchor,
                                 Engine::Vector2 position, Engine::Vector2 size,
                                 Engine::Color color = Engine::Color::white());
    // A centred text that lets clicks through.
    static Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text,
                               int fontSize, Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                               Engine::Color color = kTextColor, bool bold = false);
    // A button on `face`: the face takes the finger and `onClick` is added when given.
    static Engine::Button* Clickable(Engine::Image* face, std::function<void()> onClick = {});
    // A coloured face with a centred label (the "Label" child); `onClick` is added when given.
    static Engine::Button* TextButton(const std::string& name, Engine::Transform* parent, const std::string& text,
                                      Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                      std::function<void()> onClick = {}, Engine::Color color = kButtonColor,
                                      int fontSize = 44, Engine::Color textColor = kTextColor);
    // A root object with a screen-space overlay canvas at `sortingOrder` that takes clicks.
    static Engine::GameObject* OverlayCanvas(const std::string& name, Engine::Transform* parent, int sortingOrder);
    // A screen-space canvas under `parent`, drawn by `camera` (by the screen host's UI camera
    // when none is given and the screen manager sets it up); it takes the finger unless
    // `takesClicks` is false.
    static Engine::Canvas* CameraCanvas(const std::string& name, Engine::Transform* parent,
                                        Engine::Camera* camera = nullptr, bool takesClicks = true);
};

// Rounded panels and buttons drawn in code: their positions are from the parent's centre.
namespace Rounded {

inline const Engine::Color Cream{0.99f, 0.97f, 0.92f, 1.0f};
inline const Engine::Color Ink{0.22f, 0.2f, 0.3f, 1.0f};
inline const Engine::Color Sun{1.0f, 0.76f, 0.24f, 1.0f};
inline const Engine::Color Leaf{0.42f, 0.78f, 0.45f, 1.0f};
inline const Engine::Color Berry{0.93f, 0.42f, 0.45f, 1.0f};
inline const Engine::Color Sky{0.45f, 0.7f, 0.95f, 1.0f};
inline const Engine::Color Mist{0.86f, 0.86f, 0.9f, 1.0f};

// A white rounded rectangle, sliced so its corners keep `radius` canvas units at any size;
// drawn once per radius.
std::shared_ptr<Engine::Sprite> RoundedSprite(int radius);

// A rounded panel with a soft shadow under it (its parent, which takes the position).
Engine::Image* Panel(const std::string& name, Engine::Transform* parent, Engine::Color color, Engine::Vector2 position,
                     Engine::Vector2 size, int radius = 48);
Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text, int fontSize,
                    Engine::Vector2 position, Engine::Vector2 size, Engine::Color color = Ink, bool bold = false);
// A rounded button with a centred bold label (the "Label" child).
Engine::Button* RoundedButton(const std::string& name, Engine::Transform* parent, const std::string& text,
                              Engine::Vector2 position, Engine::Vector2 size, Engine::Color color);
// An on/off pill: `Knob` slides right and the track turns green while on. Answers the toggle.
Engine::Toggle* Switch(const std::string& name, Engine::Transform* parent, Engine::Vector2 position);

}  // namespace Rounded

// Cards, candy buttons and icons from the pictures "UI/<name>".
namespace Art {

enum class Tint { Green, Yellow, Blue, Pink, Grey };

// Dark ink for text on light cards; white for text on buttons.
Engine::Color Ink();

// A picture "UI/<name>" 9-sliced with `border` pixels on every side (cached per name and border).
std::shared_ptr<Engine::Sprite> SlicedSprite(const std::string& name, float border);
// A sprite by resource path; null (logged) when missing.
std::shared_ptr<Engine::Sprite> Picture(const std::string& path);
// A plain image of `sprite` (or of a colour when it is null), not a click target.
Engine::Image* Picture(const std::string& name, Engine::Transform* parent, std::shared_ptr<Engine::Sprite> sprite,
                       Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
// The 9-sliced picture "UI/<picture>" (see `SlicedSprite`), not a click target.
Engine::Image* Card(const std::string& name, Engine::Transform* parent, const std::string& picture, float border,
                    Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
// A cream card.
Engine::Image* Panel(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                     Engine::Vector2 position, Engine::Vector2 size);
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

}  // namespace Art

}  // namespace Vesmer::GameUI
