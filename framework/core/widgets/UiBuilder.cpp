/*
 * Builds UI objects by stacking small helpers. Rect makes the object, Panel adds an image, Sliced
 * gives that image a 9-sliced sprite and Clickable puts a button on it; the Rounded and Art
 * functions combine these with their own sprites. Sprites drawn in code are cached per radius with
 * owning pointers, sliced pictures per name and border with weak ones. Canvases are made
 * separately through NewCanvas and then fitted by Screen.
 */
#include "framework/core/widgets/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "framework/screens/utils/Screen.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Vesmer::GameUI {

using namespace Engine;

RectTransform* UiBuilder::Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                               Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* rect = static_cast<RectTransform*>(go->transform());
    // Both parts must be zero to stretch, and then anchor and position are ignored. A size of
    // {200, 0} still takes the fixed route below.
    if (size == Vector2{}) {
        rect->StretchToParent();
        return rect;
    }
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* UiBuilder::Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                        Color color) {
    auto* image = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* UiBuilder::Sliced(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite, Vector2 anchor,
                         Vector2 position, Vector2 size, Color color) {
    Image* image = Panel(name, parent, anchor, position, size, color);
    image->sprite = std::move(sprite);
    image->type = Image::Type::Sliced;
    return image;
}

Text* UiBuilder::Label(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                       Vector2 anchor, Vector2 position, Vector2 size, Color color, bool bold) {
    auto* label = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    label->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    // Lets a tap on the caption reach the button face behind it.
    label->raycastTarget = false;
    return label;
}

Button* UiBuilder::Clickable(Image* face, std::function<void()> onClick) {
    // Set here whatever the face was built with, since a face that ignores the finger would leave
    // the button dead.
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<Button>();
    // An empty std::function throws when called, so it is not added.
    if (onClick) button->onClick += std::move(onClick);
    return button;
}

Button* UiBuilder::TextButton(const std::string& name, Transform* parent, const std::string& text, Vector2 anchor,
                              Vector2 position, Vector2 size, std::function<void()> onClick, Color color, int fontSize,
                              Color textColor) {
    Image* face = Panel(name, parent, anchor, position, size, color);
    Button* button = Clickable(face, std::move(onClick));
    // The label gets the face's own size, so a zero size stretches both.
    Label("Label", face->transform(), text, fontSize, {0.5f, 0.5f}, {}, size, textColor);
    return button;
}

namespace {

// A canvas object on the "UI" layer, drawn as `mode` says.
Canvas* NewCanvas(const std::string& name, Transform* parent, RenderMode mode) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = mode;
    return canvas;
}

}  // namespace

GameObject* UiBuilder::OverlayCanvas(const std::string& name, Transform* parent, int sortingOrder) {
    Canvas* canvas = NewCanvas(name, parent, RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = sortingOrder;
    Zarn::Utils::Screen::FitCanvas(canvas->gameObject());
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
    return canvas->gameObject();
}

Canvas* UiBuilder::CameraCanvas(const std::string& name, Transform* parent, Camera* camera, bool takesClicks) {
    Canvas* canvas = NewCanvas(name, parent, RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = camera;
    Zarn::Utils::Screen::FitCanvas(canvas->gameObject());
    // Without a raycaster the canvas is still drawn, but its widgets get no taps.
    if (takesClicks) canvas->gameObject()->AddComponent<GraphicRaycaster>();
    return canvas;
}

// ---- Rounded ----

namespace Rounded {

std::shared_ptr<Sprite> RoundedSprite(int radius) {
    static std::map<int, std::shared_ptr<Sprite>> made;
    if (auto it = made.find(radius); it != made.end()) return it->second;
    // Each half holds a corner of `radius` pixels plus one straight pixel: radius 50 gives a 102 x
    // 102 texture.
    const int n = 2 * radius + 2;
    auto texture = std::make_shared<Texture2D>(n, n);
    const float r = static_cast<float>(radius);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance outside the rounded rectangle, antialiased over one pixel.
            const float cx = std::clamp(x + 0.5f, r, n - r), cy = std::clamp(y + 0.5f, r, n - r);
            // The clamped point is the nearest one in the inner square whose sides lie r from the
            // edges, so d is negative inside the shape. With radius 50, pixel (0, 0) is about 70
            // from (50, 50), so d is 20 and alpha 0; pixel (0, 51) is 49.5 away, so d is -0.5 and
            // alpha 1.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            texture->SetPixel(x, y, {1, 1, 1, alpha});
        }
    texture->Apply();
    auto sprite = Sprite::FromTexture(texture);
    // One pixel past the curve, so a corner slice holds its whole arc. At radius 50 the borders
    // are 51 + 51 = 102, the full texture, and the slices meet in its opaque middle.
    const float border = r + 1.0f;
    sprite->border = {border, border, border, border};
    // The map owns the sprite for the rest of the program and shares it, so changing a returned
    // sprite would alter the other shapes of that radius.
    made[radius] = sprite;
    return sprite;
}

namespace {

const Vector2 kCentre{0.5f, 0.5f};

Image* Shape(const std::string& name, Transform* parent, Color color, Vector2 position, Vector2 size, int radius) {
    return UiBuilder::Sliced(name, parent, RoundedSprite(radius), kCentre, position, size, color);
}

// A face over a darker copy of itself a little lower; the pair moves and scales as one (the
// face is the child, so it draws over its shadow).
Image* Raised(const std::string& name, Transform* parent, Color face, Color under, Vector2 position, Vector2 size,
              int radius, float drop) {
    // The shadow goes down by `drop` and the face up by the same amount within it, so the face
    // lands on `position`: for y = 100 and drop 14, the shadow is at 86 and the face at 86 + 14 =
    // 100.
    Image* shadow = Shape(name + "Shadow", parent, under, position + Vector2{0, -drop}, size, radius);
    shadow->raycastTarget = false;
    // The caller gets the face, not the pair. Moving the face alone would leave its shadow behind;
    // move its parent instead.
    return Shape(name, shadow->transform(), face, {0, drop}, size, radius);
}

// Keeps the switch's knob and track colour in step with its toggle.
class SwitchLook : public Component {
public:
    Ref<Toggle> toggle;
    Ref<Image> track;
    Ref<RectTransform> knob;
    // Reads the toggle on every late update, so a change made from code shows just like a tap. A
    // track colour set from elsewhere is overwritten here.
    void LateUpdate() override {
        Toggle* t = toggle.get();
        if (!t) return;
        if (Image* i = track.get()) i->color = t->isOn() ? Leaf : Mist;
        // The knob is 84 wide on a 200 x 100 track: at x = 50 its edge reaches 92, leaving 8
        // units, the same margin as above and below it.
        if (RectTransform* k = knob.get()) k->SetAnchoredPosition({t->isOn() ? 50.0f : -50.0f, 0});
    }
};

}  // namespace

Image* Panel(const std::string& name, Transform* parent, Color color, Vector2 position, Vector2 size, int radius) {
    return Raised(name, parent, color, {0.1f, 0.08f, 0.2f, 0.22f}, position, size, radius, 14.0f);
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vector2 position,
            Vector2 size, Color color, bool bold) {
    return UiBuilder::Label(name, parent, text, fontSize, kCentre, position, size, color, bold);
}

Button* RoundedButton(const std::string& name, Transform* parent, const std::string& text, Vector2 position,
                      Vector2 size, Color color) {
    // Half the shorter side makes the ends fully round: {400, 120} gives 60. An odd side is
    // rounded down, so 75 gives 37.
    const int radius = static_cast<int>(std::min(size.x, size.y) * 0.5f);
    // The button's object is the darker lip; the face sits on it, a little higher, and takes
    // the finger (clicks reach the button above it).
    Image* lip = Shape(name, parent, {color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, 1}, position + Vector2{0, -10},
                       size, radius);
    lip->raycastTarget = false;
    Image* face = Shape("Face", lip->transform(), color, {0, 10}, size, radius);
    auto* button = lip->gameObject()->AddComponent<Button>();
    // The button sits on the lip's object, so it has to be told that the face is the graphic to
    // show its states on.
    button->targetGraphic = face;
    // The caption scales with the height: a button 120 tall gets font size 48.
    Label("Label", face->transform(), text, static_cast<int>(size.y * 0.4f), {0, 4}, size, Color::white(), true);
    return button;
}

Toggle* Switch(const std::string& name, Transform* parent, Vector2 position) {
    // Built in the "on" pose; if the toggle is off, SwitchLook corrects the colour and the knob at
    // its first late update.
    Image* track = Shape(name, parent, Leaf, position, {200, 100}, 50);
    Image* knob = Shape("Knob", track->transform(), Color::white(), {50, 0}, {84, 84}, 42);
    // Taps on the knob must fall through to the track, which carries the toggle.
    knob->raycastTarget = false;
    auto* toggle = track->gameObject()->AddComponent<Toggle>();
    // SwitchLook sets the track's colour itself, so the toggle's own state effect is turned off.
    toggle->transition = Selectable::Transition::None;
    auto* look = track->gameObject()->AddComponent<SwitchLook>();
    look->toggle = toggle;
    look->track = track;
    look->knob = static_cast<RectTransform*>(knob->transform());
    return toggle;
}

}  // namespace Rounded

// ---- Art ----

namespace Art {

namespace {

const char* TintName(Tint tint) {
    switch (tint) {
        case Tint::Green: return "Green";
        case Tint::Yellow: return "Yellow";
        case Tint::Blue: return "Blue";
        case Tint::Pink: return "Pink";
        case Tint::Grey: return "Grey";
    }
    // Reached only by a value outside the enum, for instance one cast from a number.
    return "Grey";
}

// Sprites live as long as the world's resources; a fresh world reloads them.
std::map<std::pair<std::string, float>, std::weak_ptr<Sprite>>& SlicedCache() {
    static std::map<std::pair<std::string, float>, std::weak_ptr<Sprite>> cache;
    return cache;
}

}  // namespace

Color Ink() { return {0.28f, 0.2f, 0.16f, 1.0f}; }

std::shared_ptr<Sprite> Picture(const std::string& path) {
    auto sprite = Resources::Load<Sprite>(path);
    if (!sprite) Debug::LogWarning("UiBuilder: no picture at " + path);
    return sprite;
}

std::shared_ptr<Sprite> SlicedSprite(const std::string& name, float border) {
    // The border is part of the key because it is stored on the sprite: one picture cut with two
    // borders needs two sprites.
    auto key = std::make_pair(name, border);
    // An entry that is new, or whose sprite has been freed, fails to lock and is loaded below.
    if (auto cached = SlicedCache()[key].lock()) return cached;
    auto tex = Resources::Load<Texture2D>("UI/" + name);
    // A miss is not remembered: the entry stays empty, so a later request tries the load again and
    // warns again if it still fails.
    if (!tex) {
        Debug::LogWarning("UiBuilder: no picture at UI/" + name);
        return nullptr;
    }
    auto sprite = Sprite::FromTexture(tex);
    sprite->name = name;
    sprite->border = {border, border, border, border};
    // The cache does not keep the sprite alive. Once its last owner lets go, the next request
    // builds a new one.
    SlicedCache()[key] = sprite;
    return sprite;
}

Image* Picture(const std::string& name, Transform* parent, std::shared_ptr<Sprite> sprite, Vector2 anchor,
               Vector2 position, Vector2 size) {
    // White leaves the sprite's own colours unchanged; with a null sprite the image is a plain
    // white box.
    Image* image = UiBuilder::Panel(name, parent, anchor, position, size, Color::white());
    image->sprite = std::move(sprite);
    // A picture whose proportions differ from `size` is fitted inside it, not distorted.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Image* Card(const std::string& name, Transform* parent, const std::string& picture, float border, Vector2 anchor,
            Vector2 position, Vector2 size) {
    Image* image = UiBuilder::Sliced(name, parent, SlicedSprite(picture, border), anchor, position, size);
    image->raycastTarget = false;
    return image;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    // Unlike Card, this stays a click target, so it stops taps from reaching what lies behind it.
    return UiBuilder::Sliced(name, parent, SlicedSprite("Panel", 56), anchor, position, size);
}

Image* Icon(Transform* parent, const std::string& icon, Vector2 anchor, Vector2 position, float size) {
    // Two overloads at work: the inner call loads the sprite by path, the outer one builds the
    // image. A missing icon is logged and still gives an image.
    return Picture("Icon", parent, Picture("UI/Icon_" + icon), anchor, position, {size, size});
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vector2 anchor,
            Vector2 position, Vector2 size, Color color) {
    return UiBuilder::Label(name, parent, text, fontSize, anchor, position, size, color);
}

Button* TextButton(const std::string& name, Transform* parent, const std::string& caption, const std::string& icon,
                   Tint tint, Vector2 anchor, Vector2 position, Vector2 size) {
    Image* face = UiBuilder::Sliced(name, parent, SlicedSprite(std::string("Button_") + TintName(tint), 44), anchor,
                                    position, size);
    Button* button = UiBuilder::Clickable(face);
    // The icon and the caption sit side by side as one centred group.
    const int fontSize = static_cast<int>(size.y * 0.36f);
    // An estimate, not a measurement: 0.58 of the font size for each byte of the caption.
    const float textWidth = static_cast<float>(caption.size()) * static_cast<float>(fontSize) * 0.58f;
    // With no icon both icon size and gap are 0, so the group is just the text and its centre
    // falls at x = 0.
    const float iconSize = icon.empty() ? 0.0f : size.y * 0.55f;
    const float gap = icon.empty() ? 0.0f : iconSize * 0.2f;
    // For "Play" with an icon on a button 200 tall: font 72, text 167, icon 110, gap 22, so the
    // group is about 299 wide. The icon is centred at -149.5 + 55 = -94.5 and the text at 149.5 -
    // 83.5 = 66, which leaves the 22 units between them.
    const float group = iconSize + gap + textWidth;
    const float lift = size.y * 0.05f;  // above the button's lower lip
    if (!icon.empty()) Icon(face->transform(), icon, {0.5f, 0.5f}, {-group * 0.5f + iconSize * 0.5f, lift}, iconSize);
    Text* label = Label("Caption", face->transform(), caption, fontSize, {0.5f, 0.5f},
                        {group * 0.5f - textWidth * 0.5f, lift}, {textWidth + 40, size.y}, Color::white());
    // Together with the 40 spare units of width, this keeps a caption wider than the estimate on
    // one line.
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    return button;
}

Button* RoundButton(const std::string& name, Transform* parent, const std::string& icon, Tint tint, Vector2 anchor,
                    Vector2 position, float diameter) {
    Image* face = UiBuilder::Panel(name, parent, anchor, position, {diameter, diameter}, Color::white());
    // If the picture is missing, the face stays a white square that still works as a button.
    face->sprite = Picture(std::string("UI/Round_") + TintName(tint));
    Button* button = UiBuilder::Clickable(face);
    // At diameter 200 the icon is 116 wide and sits 6 units above the centre. It takes no taps
    // itself, so they reach the face.
    Icon(face->transform(), icon, {0.5f, 0.5f}, {0, diameter * 0.03f}, diameter * 0.58f);
    return button;
}

}  // namespace Art

}  // namespace Vesmer::GameUI
