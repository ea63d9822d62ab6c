/*
 * Builds interface pieces from one generated shape. RoundedSprite draws a white rounded square,
 * Rounded tints and stretches it, and Panel, RoundedButton and Switch layer such images as parent
 * and child. What a builder returns is not always the outermost object: Panel returns the face,
 * whose parent is the shadow, while RoundedButton returns the component on the outer lip.
 */
#include "screens/ScreenKit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/utils/Screen.h"

using namespace Engine;

namespace ScreenKit {

// Callers with the same radius share one cached sprite, so altering a returned sprite changes it
// for all of them. Radius 48 gives a 98 by 98 texture: two corners of 48 and two straight pixels
// between them, one of which goes to each border of 49.
std::shared_ptr<Sprite> RoundedSprite(int radius) {
    static std::map<int, std::shared_ptr<Sprite>> made;
    if (auto it = made.find(radius); it != made.end()) return it->second;
    const int n = 2 * radius + 2;
    auto texture = std::make_shared<Texture2D>(n, n);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance outside the rounded rectangle, antialiased over one pixel.
            const float cx = std::clamp(x + 0.5f, r, n - r), cy = std::clamp(y + 0.5f, r, n - r);
            // Clamping finds the nearest point of the inner core, and d is the distance past the
            // rounded edge, negative inside. For radius 48, pixel (0, 0) is about 67.2 from its
            // core point, so d is 19.2 and alpha 0; pixel (0, 48) is 47.5 away, so d is -0.5 and
            // alpha 1.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1, 1, 1, alpha});
        }
    texture->Apply();
    auto sprite = Sprite::FromTexture(texture);
    const float border = r + 1.0f;
    sprite->border = {border, border, border, border};
    made[radius] = sprite;
    return sprite;
}

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Vector2 anchor) {
    return Vesmer::GameUI::UiBuilder::Rect(name, parent, anchor, position, size);
}

Canvas* MakeCanvas(Transform* parent, Camera* camera) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas", parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    Zarn::Utils::Screen::FitCanvas(go);
    // Without a raycaster the graphics on this canvas would receive no pointer events.
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

namespace {
Image* Rounded(const std::string& name, Transform* parent, Color color, Vector2 position, Vector2 size, int radius) {
    auto* image = Rect(name, parent, position, size)->gameObject()->AddComponent<Image>();
    image->sprite = RoundedSprite(radius);
    image->type = Image::Type::Sliced;
    image->color = color;
    return image;
}
}  // namespace

// A face over a darker copy of itself a little lower; the pair moves and scales as one (the
// face is the child, so it draws over its shadow).
Image* Raised(const std::string& name, Transform* parent, Color face, Color under, Vector2 position, Vector2 size,
              int radius, float drop) {
    // The shadow goes down by drop and the face back up by the same amount, so the face lands
    // exactly at position. To move or scale the pair, use the parent of the returned image.
    Image* shadow = Rounded(name + "Shadow", parent, under, position + Vector2{0, -drop}, size, radius);
    shadow->raycastTarget = false;
    return Rounded(name, shadow->transform(), face, {0, drop}, size, radius);
}

Image* Panel(const std::string& name, Transform* parent, Color color, Vector2 position, Vector2 size, int radius) {
    return Raised(name, parent, color, {0.1f, 0.08f, 0.2f, 0.22f}, position, size, radius, 14.0f);
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vector2 position,
            Vector2 size, Color color, bool bold) {
    auto* label = Rect(name, parent, position, size)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    label->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    // Text lets the finger through to the graphic beneath, so a label does not block its button.
    label->raycastTarget = false;
    return label;
}

Button* RoundedButton(const std::string& name, Transform* parent, const std::string& text, Vector2 position,
                      Vector2 size, Color color) {
    // Half the shorter side gives fully round ends: a 440 by 140 button gets radius 70.
    const int radius = static_cast<int>(std::min(size.x, size.y) * 0.5f);
    // The button's object is the darker lip; the face sits on it, a little higher, and takes
    // the finger (clicks reach the button above it).
    Image* lip = Rounded(name, parent, {color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, 1},
                         position + Vector2{0, -10}, size, radius);
    lip->raycastTarget = false;
    Image* face = Rounded("Face", lip->transform(), color, {0, 10}, size, radius);
    auto* button = lip->gameObject()->AddComponent<Button>();
    // Press feedback tints the face alone and leaves the lip dark.
    button->targetGraphic = face;
    // The font follows the height: a button 140 high gets size 56.
    Label("Label", face->transform(), text, static_cast<int>(size.y * 0.4f), {0, 4}, size, Color::white(), true);
    return button;
}

namespace {
// Keeps the switch's knob and track colour in step with its toggle.
class SwitchLook : public Component {
public:
    Ref<Toggle> toggle;
    Ref<Image> track;
    Ref<RectTransform> knob;
    // Reads the state every frame instead of listening for changes, so a value set without
    // notification shows up too.
    void LateUpdate() override {
        Toggle* t = toggle.get();
        if (!t) return;
        if (Image* i = track.get()) i->color = t->isOn() ? Leaf : Mist;
        // The track is 200 wide and the knob 84, so at 50 the knob spans 8 to 92 and leaves a
        // margin of 8 at the end, the same as above and below it.
        if (RectTransform* k = knob.get()) k->SetAnchoredPosition({t->isOn() ? 50.0f : -50.0f, 0});
    }
};
}  // namespace

Toggle* Switch(const std::string& name, Transform* parent, Vector2 position) {
    Image* track = Rounded(name, parent, Leaf, position, {200, 100}, 50);
    Image* knob = Rounded("Knob", track->transform(), Color::white(), {50, 0}, {84, 84}, 42);
    // The knob ignores the finger so that a tap anywhere on the pill lands on the track, which
    // carries the toggle.
    knob->raycastTarget = false;
    auto* toggle = track->gameObject()->AddComponent<Toggle>();
    toggle->transition = Selectable::Transition::None;
    auto* look = track->gameObject()->AddComponent<SwitchLook>();
    look->toggle = toggle;
    look->track = track;
    look->knob = static_cast<RectTransform*>(knob->transform());
    return toggle;
}

}  // namespace ScreenKit
