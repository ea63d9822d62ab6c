/*
 * Builds UI elements in code by stacking small helpers: Rect creates the placed object, an Image
 * or Text is added to it, and buttons add a Button on top of their Image. Labels and plain
 * pictures switch raycasts off so that they do not take taps meant for the button under them.
 * Sliced sprites go through a cache shared by panels and text buttons, while icons and round faces
 * are loaded by path on each call.
 */
#include "screens/UiKit.h"

#include <map>
#include <utility>

#include "framework/core/widgets/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace UiKit {

namespace {

const char* TintName(Tint tint) {
    switch (tint) {
        case Tint::Green: return "Green";
        case Tint::Yellow: return "Yellow";
        case Tint::Blue: return "Blue";
        case Tint::Pink: return "Pink";
        case Tint::Grey: return "Grey";
    }
    // Reached only by a value outside the enum, which falls back to the grey art.
    return "Grey";
}

// Sprites live as long as the world's resources; a fresh world reloads them.
std::map<std::pair<std::string, float>, std::weak_ptr<Sprite>>& SlicedCache() {
    // Weak pointers let a sprite die with its last user; the cache alone keeps nothing loaded.
    static std::map<std::pair<std::string, float>, std::weak_ptr<Sprite>> cache;
    return cache;
}

// The face must accept raycasts for the button to receive taps, so this is set here for both
// button kinds.
Button* Clickable(Image* face) {
    face->raycastTarget = true;
    return face->gameObject()->AddComponent<Button>();
}

}  // namespace

Color Ink() { return {0.28f, 0.2f, 0.16f, 1.0f}; }

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    return Vesmer::GameUI::UiBuilder::Rect(name, parent, anchor, position, size);
}

std::shared_ptr<Sprite> Picture(const std::string& path) {
    auto sprite = Resources::Load<Sprite>(path);
    if (!sprite) Debug::LogWarning("UiKit: no picture at " + path);
    return sprite;
}

std::shared_ptr<Sprite> SlicedSprite(const std::string& name, float border) {
    auto key = std::make_pair(name, border);
    // The lookup creates an empty entry for a new key, and locking an empty or expired one gives
    // null, so both cases go on to load the texture.
    if (auto cached = SlicedCache()[key].lock()) return cached;
    auto tex = Resources::Load<Texture2D>("UI/" + name);
    // A failed load is not stored, so the next request for the same key tries again and logs
    // again.
    if (!tex) {
        Debug::LogWarning("UiKit: no picture at UI/" + name);
        return nullptr;
    }
    auto sprite = Sprite::FromTexture(tex);
    sprite->name = name;
    // The border is part of the cache key because it is written into the sprite; the same picture
    // with another border needs its own sprite.
    sprite->border = {border, border, border, border};
    SlicedCache()[key] = sprite;
    return sprite;
}

Image* Picture(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite, Vector2 anchor,
               Vector2 position, Vector2 size) {
    auto* image = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* image = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
    image->sprite = SlicedSprite("Panel", 56);
    image->type = Image::Type::Sliced;
    return image;
}

Image* Icon(Transform* parent, const std::string& icon, Vector2 anchor, Vector2 position, float size) {
    // A missing glyph is logged by the inner call, and the image is still created with a null
    // sprite.
    return Picture("Icon", parent, Picture("UI/Icon_" + icon), anchor, position, {size, size});
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vector2 anchor,
            Vector2 position, Vector2 size, Color color) {
    auto* label = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

Button* TextButton(const std::string& name, Transform* parent, const std::string& caption, const std::string& icon,
                   Tint tint, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* face = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
    face->sprite = SlicedSprite(std::string("Button_") + TintName(tint), 44);
    face->type = Image::Type::Sliced;
    Button* button = Clickable(face);
    // The icon and the caption sit side by side as one centred group.
    const int fontSize = static_cast<int>(size.y * 0.36f);
    // The width is estimated from the byte count, not measured. For height 100 and the caption
    // "Play" the font size is 36, the text 83.52 wide, the icon 55 and the gap 11, so the group is
    // 149.52. The icon's centre lands at -47.26 and the caption's at 33, leaving exactly the gap
    // between them. Without an icon the group is the text alone and the caption is centred at 0.
    const float textWidth = static_cast<float>(caption.size()) * static_cast<float>(fontSize) * 0.58f;
    const float iconSize = icon.empty() ? 0.0f : size.y * 0.55f;
    const float gap = icon.empty() ? 0.0f : iconSize * 0.2f;
    const float group = iconSize + gap + textWidth;
    const float lift = size.y * 0.05f;  // above the button's lower lip
    if (!icon.empty()) Icon(face->transform(), icon, {0.5f, 0.5f}, {-group * 0.5f + iconSize * 0.5f, lift}, iconSize);
    // The 40 spare units and the overflow mode keep the caption on one line when the estimate is
    // too narrow.
    Text* label = Label("Caption", face->transform(), caption, fontSize, {0.5f, 0.5f},
                        {group * 0.5f - textWidth * 0.5f, lift}, {textWidth + 40, size.y}, Color::white());
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    return button;
}

Button* RoundButton(const std::string& name, Transform* parent, const std::string& icon, Tint tint, Vector2 anchor,
                    Vector2 position, float diameter) {
    auto* face = Rect(name, parent, anchor, position, {diameter, diameter})->gameObject()->AddComponent<Image>();
    face->sprite = Picture(std::string("UI/Round_") + TintName(tint));
    Button* button = Clickable(face);
    // With a diameter of 100 the icon is 58 wide and sits 3 units above the centre.
    Icon(face->transform(), icon, {0.5f, 0.5f}, {0, diameter * 0.03f}, diameter * 0.58f);
    return button;
}

}  // namespace UiKit
