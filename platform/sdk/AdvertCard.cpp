/*
 * Holds at most one advert card and one banner strip. The card's state is kept even when no
 * objects are built, so Current and PressClose work headless too. Opening replaces the previous
 * card, and a frame hook updates the reward countdown. The close button only runs the owner's
 * callback; the card stays up until Close is called with its id.
 */
#include "platform/sdk/AdvertCard.h"

#include <cmath>

#include "platform/dispatcher.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace Engine::Sdk {

namespace {

struct Card {
    AdvertCardState state;
    std::function<void()> onClosePressed;
    // Unset when headless, as Build is skipped then.
    Ref<GameObject> root;
    Ref<Text> countdown;
};

Ref<GameObject>& BannerStrip() {  // main thread
    static Ref<GameObject> strip;
    return strip;
}

std::optional<Card>& Shown() {  // main thread
    static std::optional<Card> card;
    // Registers both hooks once. They call Shown() themselves, so they may run only after this
    // initialiser has finished.
    static const bool hooked = [] {
        Runtime::AddResetHook([] {
            Shown().reset();
            BannerStrip() = nullptr;
        });
        // The rewarded countdown, once a frame.
        Runtime::AddFrameHook(FramePhase::Tweens, [] {
            auto& c = Shown();
            if (!c || c->state.countdown <= 0) return;
            Text* label = c->countdown.get();
            // There is no label when the card was opened headless.
            if (!label) return;
            const double left = c->state.countdown - (Time::unscaledTimeAsDouble() - c->state.openedAt);
            // Rounding up means 2.1 s left reads as 3 s, and 0 s is never displayed.
            label->text =
                left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "Reward earned";
        });
        return true;
    }();
    (void)hooked;
    return card;
}

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    return RectTransform::CreateChild(name, parent, position, size);
}

Text* Label(Transform* parent, const std::string& text, int size, Vector2 position, Color color) {
    auto* t = Rect("Label", parent, position, {1000, 140})->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // Otherwise a label lying over the close button could take its touches.
    t->raycastTarget = false;
    return t;
}

// The card's objects: a canvas above every other, a dark full-screen face, the texts and the
// close button. Only built when something is drawn (a window or a screenshot run).
void Build(Card& card) {
    GameObject* root = GameObject::CreateWith<RectTransform>("AdvertCard");
    root->SetLayer(LayerMask::NameToLayer("UI"));
    // Keeps the card up across scene loads.
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    // Above the banner strip's 31000, so the card covers it.
    canvas->sortingOrder = 32000;
    // Laid out for 1080 x 1920: it keeps that width on taller screens, that height on wider ones.
    auto* scaler = root->AddComponent<CanvasScaler>();
    // Compares the aspect with 9:16 in whole numbers. 1080 x 2400 gives 17280 against 21600, so
    // width is matched; 1920 x 1080 gives 30720 against 9720, so height is.
    scaler->matchWidthOrHeight = Screen::width() * 16 >= Screen::height() * 9 ? 1.0f : 0.0f;
    root->AddComponent<GraphicRaycaster>();
    auto* face = Rect("Face", root->transform(), {}, {})->gameObject()->AddComponent<Image>();
    face->color = {0.08f, 0.1f, 0.16f, 1};  // catches every touch under the card
    Label(face->transform(), "ADVERT", 120, {0, 360}, {1, 0.85f, 0.3f, 1});
    Label(face->transform(), "Format: " + card.state.format, 64, {0, 160}, Color::white());
    Label(face->transform(), "Placement: " + (card.state.placement.empty() ? std::string("-") : card.state.placement),
          64, {0, 40}, Color::white());
    // Left empty here; the frame hook fills it in.
    if (card.state.countdown > 0) card.countdown = Label(face->transform(), "", 64, {0, -120}, {0.6f, 1, 0.6f, 1});
    auto* closeFace =
        Rect("CloseButton", face->transform(), {0, -420}, {420, 150})->gameObject()->AddComponent<Image>();
    closeFace->color = {0.9f, 0.3f, 0.3f, 1};
    auto* button = closeFace->gameObject()->AddComponent<Button>();
    // The handler keeps the id, not a reference to `card`, which Open moves away after building.
    // The id check also makes the button of a replaced card do nothing.
    const uint64_t id = card.state.id;
    button->onClick += [id] {
        auto& c = Shown();
        if (c && c->state.id == id) AdvertCard::PressClose();
    };
    Label(closeFace->transform(), "Close  X", 60, {}, Color::white());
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
    // A strip already up stays as it is, and a new `heightPoints` is ignored until it has been
    // hidden.
    if (strip) return;
    Backend* b = Runtime::backend();
    // Nothing is created headless, so bannerShown() stays false there.
    if (!b || b->headless()) return;
    GameObject* root = GameObject::CreateWith<RectTransform>("BannerStrip");
    root->SetLayer(LayerMask::NameToLayer("UI"));
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 31000;
    // One point is one pixel at 160 dpi: 50 points at 320 dpi give 100 pixels. Lower densities do
    // not shrink it.
    const float px = heightPoints * std::max(1.0f, Screen::dpi() / 160.0f);
    GameObject* go = GameObject::CreateWith<RectTransform>("Strip", root->transform());
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* rect = static_cast<RectTransform*>(go->transform());
    // The anchors stretch the strip along the whole bottom edge, so the offsets add only its
    // height.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, px});
    auto* face = go->AddComponent<Image>();
    face->color = {0.1f, 0.1f, 0.1f, 1};
    face->raycastTarget = true;
    auto* t = Rect("Label", go->transform(), {}, {})->gameObject()->AddComponent<Text>();
    t->text = "BANNER  (simulated advert)";
    t->fontSize = static_cast<int>(px * 0.4f);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = {1, 0.85f, 0.3f, 1};
    t->raycastTarget = false;
    strip = root;
}

bool AdvertCard::bannerShown() { return static_cast<bool>(BannerStrip()); }

}  // namespace Engine::Sdk
