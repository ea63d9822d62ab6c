#include "platform/sdk/AdvertCard.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatcher.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace Engine::Sdk {

namespace {

struct Card {
    AdvertCardState state;
    std::function<void()> onClosePressed;
    Ref<GameObject> root;
    Ref<Text> countdown;
    Ref<GameObject> closeButton;
};

Ref<GameObject>& BannerStrip() {  // main thread
    static Ref<GameObject> strip;
    return strip;
}

// Seconds left of a rewarded card's countdown; 0 once the reward is earned or for other cards.
double Left(const Card& c) {
    if (c.state.countdown <= 0) return 0;
    return std::max(0.0, c.state.countdown - (Time::unscaledTimeAsDouble() - c.state.openedAt));
}

std::optional<Card>& Shown() {  // main thread
    static std::optional<Card> card;
    static const bool hooked = [] {
        Runtime::AddResetHook([] {
            Shown().reset();
            BannerStrip() = nullptr;
        });
        // The back key belongs to the advert on screen: it closes the card as its close button
        // does, once the close is offered, and never reaches the game under it.
        Runtime::AddFrameHook(FramePhase::FrameStart, [] {
            auto& c = Shown();
            if (!c || !Input::GetKeyDown(KeyCode::Escape)) return;
            Input::ConsumeKeyDown(KeyCode::Escape);
            if (Left(*c) <= 0) AdvertCard::PressClose();
        });
        // The rewarded countdown, once a frame; the close is offered when it ends.
        Runtime::AddFrameHook(FramePhase::Tweens, [] {
            auto& c = Shown();
            if (!c || c->state.countdown <= 0) return;
            const double left = Left(*c);
            if (Text* label = c->countdown.get())
                label->text = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                       : "Reward earned";
            if (GameObject* close = c->closeButton.get())
                if (left <= 0 && !close->activeSelf()) close->SetActive(true);
        });
        return true;
    }();
    (void)hooked;
    return card;
}

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    return RectTransform::CreateChild(name, parent, position, size);
}

Text* Label(Transform* parent, const std::string& text, int size, Vector2 position, Color color,
            Vector2 box = {1000, 140}) {
    auto* t = Rect("Label", parent, position, box)->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 position, Vector2 size, Color color) {
    auto* image = Rect(name, parent, position, size)->gameObject()->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// What a test advert of each format says about itself, and its accent colour.
struct Look {
    const char* title;
    const char* line;
    Color accent;
};
Look LookOf(const std::string& format) {
    auto is = [&](const char* kind) { return format.rfind(kind, 0) == 0; };  // "INTER (booster)" too
    if (is("REWARDED")) return {"Rewarded test ad", "Watch to the end to earn your reward", {0.2f, 0.65f, 0.35f, 1}};
    if (is("APPOPEN")) return {"App open test ad", "Shown as the app opens", {0.55f, 0.35f, 0.8f, 1}};
    return {"Interstitial test ad", "A full-screen advert between two screens", {0.2f, 0.45f, 0.85f, 1}};
}

// The card's objects: a canvas above every other, a full-screen face that catches every touch,
// the test advert's picture and texts, and its close button. Only built when something is
// drawn (a window or a screenshot run).
void Build(Card& card) {
    const Look look = LookOf(card.state.format);
    GameObject* root = GameObject::CreateWith<RectTransform>("AdvertCard");
    root->SetLayer(LayerMask::NameToLayer("UI"));
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 32000;
    // Laid out for 1080 x 1920: it keeps that width on taller screens, that height on wider ones.
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = Screen::width() * 16 >= Screen::height() * 9 ? 1.0f : 0.0f;
    root->AddComponent<GraphicRaycaster>();
    auto* face = Rect("Face", root->transform(), {}, {})->gameObject()->AddComponent<Image>();
    face->color = {0.95f, 0.95f, 0.97f, 1};
    Transform* f = face->transform();
    // The "Test Ad" badge at the top left, as test adverts carry.
    Image* badge = Panel("Badge", f, {-360, 830}, {260, 90}, {1, 0.8f, 0.2f, 1});
    Label(badge->transform(), "Test Ad", 48, {}, {0.15f, 0.15f, 0.15f, 1}, {260, 90})->fontStyle = FontStyle::Bold;
    // The advert's picture: a coloured panel with its title.
    Image* picture = Panel("Picture", f, {0, 260}, {900, 820}, look.accent);
    Label(picture->transform(), look.title, 80, {0, 90}, Color::white(), {880, 160})->fontStyle = FontStyle::Bold;
    Label(picture->transform(), look.line, 44, {0, -40}, {1, 1, 1, 0.9f}, {860, 120});
    Label(picture->transform(), "Nice job! You're displaying a test ad.", 40, {0, -300}, {1, 1, 1, 0.8f}, {860, 100});
    if (card.state.countdown > 0) card.countdown = Label(f, "", 64, {0, -260}, {0.15f, 0.45f, 0.2f, 1}, {900, 120});
    auto* closeFace = Rect("CloseButton", f, {0, -560}, {460, 150})->gameObject()->AddComponent<Image>();
    closeFace->color = {0.25f, 0.25f, 0.3f, 1};
    auto* button = closeFace->gameObject()->AddComponent<Button>();
    const uint64_t id = card.state.id;
    button->onClick += [id] {
        auto& c = Shown();
        if (c && c->state.id == id) AdvertCard::PressClose();
    };
    Label(closeFace->transform(), "Close  X", 60, {}, Color::white(), {460, 150});
    card.closeButton = closeFace->gameObject();
    // A rewarded card offers its close once the countdown has ended.
    if (card.state.countdown > 0) closeFace->gameObject()->SetActive(false);
    card.root = root;
}

// Acts only on a matching id, so a late close for an earlier card leaves the current one up.
void TakeDown(uint64_t id) {
    auto& c = Shown();
    if (!c || c->state.id != id) return;
    if (GameObject* go = c->root.get()) Object::Destroy(go);
    c.reset();
}

}  // namespace

void AdvertCard::Open(uint64_t id, const std::string& format, const std::string& placement, double countdown,
                      std::function<void()> onClosePressed) {
    auto& c = Shown();
    // The replaced card goes without its close callback being run.
    if (c) TakeDown(c->state.id);
    Card card;
    card.state = {id, format, placement, countdown, Time::unscaledTimeAsDouble()};
    card.onClosePressed = std::move(onClosePressed);
    Backend* b = Runtime::backend();
    if (b && !b->headless()) Build(card);
    // Stored after Build, so that the object handles move along with the state.
    c = std::move(card);
}

void AdvertCard::Close(uint64_t id) {
    if (Runtime::IsMainThread())
        TakeDown(id);
    else
        Dispatcher::Enqueue([id] { TakeDown(id); });
}

std::optional<AdvertCardState> AdvertCard::Current() {
    auto& c = Shown();
    if (!c) return std::nullopt;
    return c->state;
}

void AdvertCard::PressClose() {
    auto& c = Shown();
    if (!c || !c->onClosePressed) return;
    // Run from a copy: the callback may close the card at once, which would destroy the stored
    // function while it is running.
    auto fn = c->onClosePressed;
    fn();
}

void AdvertCard::SetBanner(bool visible, float heightPoints) {
    Ref<GameObject>& strip = BannerStrip();
    if (!visible) {
        if (GameObject* go = strip.get()) Object::Destroy(go);
        strip = nullptr;
        return;
    }
    if (strip) return;
    Backend* b = Runtime::backend();
    if (!b || b->headless()) return;
    GameObject* root = GameObject::CreateWith<RectTransform>("BannerStrip");
    root->SetLayer(LayerMask::NameToLayer("UI"));
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 31000;
    const float px = heightPoints * std::max(1.0f, Screen::dpi() / 160.0f);
    GameObject* go = GameObject::CreateWith<RectTransform>("Strip", root->transform());
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, px});
    auto* face = go->AddComponent<Image>();
    face->color = {0.97f, 0.97f, 0.97f, 1};
    face->raycastTarget = true;
    // A test banner: the "Test Ad" badge, its line and an install button, scaled to the strip.
    Transform* t = go->transform();
    const float w = static_cast<float>(Screen::width());
    auto text = [&](const std::string& s, float x, float width, float size, Color color, Transform* parent) {
        Text* label =
            RectTransform::CreateChild("Label", parent, {x, 0}, {width, px})->gameObject()->AddComponent<Text>();
        label->text = s;
        label->fontSize = static_cast<int>(size);
        label->alignment = TextAnchor::MiddleCenter;
        label->color = color;
        label->raycastTarget = false;
        return label;
    };
    Image* badge = Panel("Badge", t, {-w * 0.5f + px * 0.9f, 0}, {px * 1.4f, px * 0.5f}, {1, 0.8f, 0.2f, 1});
    text("Test Ad", 0, px * 1.4f, px * 0.28f, {0.15f, 0.15f, 0.15f, 1}, badge->transform());
    text("Test banner  " + std::to_string(static_cast<int>(heightPoints)) + " dp", 0, w * 0.6f, px * 0.34f,
         {0.2f, 0.2f, 0.25f, 1}, t);
    Image* install = Panel("Install", t, {w * 0.5f - px * 1.1f, 0}, {px * 1.7f, px * 0.6f}, {0.2f, 0.45f, 0.85f, 1});
    text("Install", 0, px * 1.7f, px * 0.3f, Color::white(), install->transform());
    strip = root;
}

bool AdvertCard::bannerShown() { return static_cast<bool>(BannerStrip()); }

}  // namespace Engine::Sdk
