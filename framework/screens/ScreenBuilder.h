#pragma once
// Builds a screen's root: the object with its controller, the canvas the screen host's UI camera
// draws, and the show/hide animation of its content; the pieces come from the widget kit.
#include <string>

#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/Controller.h"
#include "framework/screens/SceneDefaultAnimation.h"
#include "platform/engine.h"

namespace Zarn::View {

// Makes `content` the screen's animated part: it shows and hides as `type` says.
inline SceneDefaultAnimation* Animate(
    Controller* controller, Engine::GameObject* content,
    SceneDefaultAnimation::AnimationType type = SceneDefaultAnimation::AnimationType::SlideFromRight) {
    auto* animation = content->AddComponent<SceneDefaultAnimation>();
    animation->m_AnimationType = type;
    animation->m_Controller = controller;
    controller->Animation = animation;
    return animation;
}

// A screen's root object named `name` with `C` on it and its canvas ("Canvas", which takes the
// finger); `canvas` receives the canvas's transform.
template <class C>
C* MakeScreen(const std::string& name, Engine::Transform** canvas) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    auto* controller = root->AddComponent<C>();
    Engine::Canvas* made = Vesmer::GameUI::UiBuilder::CameraCanvas("Canvas", root->transform());
    controller->m_Canvas = made;
    *canvas = made->transform();
    return controller;
}

// A dialog in the rounded look: a cream panel of `panelSize` in the middle of the screen that
// scales in and out with its shadow; `content` receives the panel's transform.
template <class C>
C* MakePanelScreen(const std::string& name, Engine::Vector2 panelSize, Engine::Transform** content) {
    Engine::Transform* canvas = nullptr;
    C* controller = MakeScreen<C>(name, &canvas);
    Engine::Image* panel =
        Vesmer::GameUI::Rounded::Panel("Panel", canvas, Vesmer::GameUI::Rounded::Cream, {0, 0}, panelSize, 56);
    // The panel and its shadow scale in and out together.
    Animate(controller, panel->transform()->parent()->gameObject(), SceneDefaultAnimation::AnimationType::Scale)
        ->m_ShowEaseType = Tweener::EaseType::easeOutBack;
    *content = panel->transform();
    return controller;
}

}  // namespace Zarn::View
