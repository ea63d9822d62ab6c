/*
 * Builds the demo screens' widgets in layers: a button is a coloured panel with a label inside,
 * and panels and labels both start from MakeRect, which puts the object on the UI layer. The
 * objects belong to the hierarchy under the given parent, and callers get plain pointers to them.
 */
#include "app/demo/DemoWidgets.h"

namespace App::Demo {

Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    go->SetLayer(Engine::LayerMask::NameToLayer("UI"));
    auto* rect = static_cast<Engine::RectTransform*>(go->transform());
    // A zero size doubles as the request to stretch, so the position is ignored in that case.
    if (size == Engine::Vector2{}) {
        rect->StretchToParent();
    } else {
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
    }
    return rect;
}

Engine::Image* MakePanel(const std::string& name, Engine::Transform* parent, Engine::Color color,
                         Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform* rect = MakeRect(name, parent, position, size);
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    image->color = color;
    return image;
}

Engine::Text* MakeLabel(Engine::Transform* parent, const std::string& text, int fontSize, Engine::Vector2 position,
                        Engine::Vector2 size) {
    Engine::RectTransform* rect = MakeRect("Label", parent, position, size);
    auto* label = rect->gameObject()->AddComponent<Engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = Engine::TextAnchor::MiddleCenter;
    label->color = Engine::Color::black();
    // A label lies over its button's face; left as a raycast target it would take the taps meant
    // for the button.
    label->raycastTarget = false;
    return label;
}

Engine::Button* MakeButton(Engine::Transform* parent, const std::string& label, Engine::Vector2 position,
                           std::function<void()> onClick) {
    Engine::Image* face = MakePanel(label + "Button", parent, {1.0f, 0.85f, 0.3f, 1.0f}, position, {560, 150});
    auto* button = face->gameObject()->AddComponent<Engine::Button>();
    button->onClick += std::move(onClick);
    // The label gets the same 560 x 150 as the face, which centres the text on it.
    MakeLabel(face->transform(), label, 56, {}, {560, 150});
    return button;
}

}  // namespace App::Demo
