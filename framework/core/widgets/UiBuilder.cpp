#include "framework/core/widgets/UiBuilder.h"

#include "framework/screens/utils/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Vesmer::GameUI {

using namespace Engine;

RectTransform* UiBuilder::Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                               Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* rect = static_cast<RectTransform*>(go->transform());
    if (size == Vector2{}) {
        rect->StretchToParent();
        return rect;
    }
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* UiBuilder::Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                                Vector2 size, Color color) {
    RectTransform* rect = Rect(name, parent, anchor, position, size);
    rect->gameObject()->AddComponent<Image>()->color = color;
    return rect;
}

Text* UiBuilder::Label(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                       Vector2 anchor, Vector2 position, Vector2 size) {
    auto* label = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = kTextColor;
    label->raycastTarget = false;
    return label;
}

Button* UiBuilder::TextButton(const std::string& name, Transform* parent, const std::string& text, Vector2 anchor,
                              Vector2 position, Vector2 size, std::function<void()> onClick, Color color,
                              int fontSize) {
    RectTransform* face = Panel(name, parent, anchor, position, size, color);
    auto* button = face->gameObject()->AddComponent<Button>();
    Label("Label", face, text, fontSize, {0.5f, 0.5f}, {}, size);
    if (onClick) button->onClick += std::move(onClick);
    return button;
}

GameObject* UiBuilder::OverlayCanvas(const std::string& name, Transform* parent, int sortingOrder) {
    GameObject* root = GameObject::CreateWith<RectTransform>(name, parent);
    root->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    Zarn::Utils::Screen::FitCanvas(root);
    root->AddComponent<GraphicRaycaster>();
    return root;
}

}  // namespace Vesmer::GameUI
