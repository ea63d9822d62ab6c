#pragma once
// Builders for the look shared by the game-flow screens: a screen root with its canvas and
// show/hide animation, rounded panels and buttons (9-sliced sprites drawn once per corner
// radius), labels and on/off switches. Used by the scene builders only.
#include <memory>
#include <string>

#include "framework/screens/Controller.h"
#include "framework/screens/SceneDefaultAnimation.h"
#include "platform/engine.h"
#include "platform/render/Texture.h"
#include "platform/ui.h"

namespace ScreenKit {

// The palette of the screens.
inline const Engine::Color Cream{0.99f, 0.97f, 0.92f, 1.0f};
inline const Engine::Color Ink{0.22f, 0.2f, 0.3f, 1.0f};
inline const Engine::Color Sun{1.0f, 0.76f, 0.24f, 1.0f};
inline const Engine::Color Leaf{0.42f, 0.78f, 0.45f, 1.0f};
inline const Engine::Color Berry{0.93f, 0.42f, 0.45f, 1.0f};
inline const Engine::Color Sky{0.45f, 0.7f, 0.95f, 1.0f};
inline const Engine::Color Mist{0.86f, 0.86f, 0.9f, 1.0f};

// A white rounded rectangle, sliced so its corners keep `radius` canvas units at any size.
std::shared_ptr<Engine::Sprite> RoundedSprite(int radius);

// A rectangle under `parent`, anchored at the parent's centre (or at `anchor`), centred at
// `position` with `size`; stretched over the parent when `size` is zero.
Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                            Engine::Vector2 size, Engine::Vector2 anchor = {0.5f, 0.5f});
// A rounded panel with a soft shadow under it (its parent, which takes the position).
Engine::Image* Panel(const std::string& name, Engine::Transform* parent, Engine::Color color, Engine::Vector2 position,
                     Engine::Vector2 size, int radius = 48);
Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text, int fontSize,
                    Engine::Vector2 position, Engine::Vector2 size, Engine::Color color = Ink, bool bold = false);
// A rounded button with a centred bold label (the "Label" child).
Engine::Button* RoundedButton(const std::string& name, Engine::Transform* parent, const std::string& text,
                              Engine::Vector2 position, Engine::Vector2 size, Engine::Color color);
// A screen-space canvas under `parent` that takes the finger, drawn by `camera` (by the screen
// host's UI camera when none is given and the screen manager sets it up).
Engine::Canvas* MakeCanvas(Engine::Transform* parent, Engine::Camera* camera = nullptr);

// An on/off pill: `Knob` slides right and the track turns green while on. Answers the toggle.
Engine::Toggle* Switch(const std::string& name, Engine::Transform* parent, Engine::Vector2 position);

// A screen's root object with `C` on it, a canvas drawn by the UI camera and a content panel
// that scales in and out; `content` receives the panel's transform.
template <class C>
C* MakeScreen(const std::string& name, Engine::Vector2 panelSize, Engine::Transform** content) {
    using namespace Engine;
    GameObject* root = GameObject::Create(name);
    auto* controller = root->AddComponent<C>();
    Canvas* canvas = MakeCanvas(root->transform());
    controller->m_Canvas = canvas;
    Image* panel = Panel("Panel", canvas->transform(), Cream, {0, 0}, panelSize, 56);
    // The panel and its shadow scale in and out together.
    auto* animation = panel->transform()->parent()->gameObject()->AddComponent<Zarn::View::SceneDefaultAnimation>();
    animation->m_AnimationType = Zarn::View::SceneDefaultAnimation::AnimationType::Scale;
    animation->m_ShowEaseType = Zarn::View::Tweener::EaseType::easeOutBack;
    animation->m_Controller = controller;
    controller->Animation = animation;
    *content = panel->transform();
    return controller;
}

}  // namespace ScreenKit
