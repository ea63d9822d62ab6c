/*
 * Builds the scenes of the game flow in code: a Build function makes its screen with MakeScreen,
 * lays out the widgets on the canvas it gets back, and writes them into the controller's fields.
 * Register ties the builders to their scene names. Shared helpers make the sparkles, the reward
 * picture, the titles and the click wiring. AllShopItems supplies one sorted item list to the shop
 * and to the screens that look for rewards. Several widgets start switched off or without content,
 * because what they show depends on the player or on the payload of the screen.
 */
#include "screens/FlowScreens.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/SceneDefaultAnimation.h"
#include "framework/screens/ScreenBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/skeleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/ChatBoxController.h"
#include "screens/Complete2Controller.h"
#include "screens/CompleteController.h"
#include "screens/Complete_3Controller.h"
#include "screens/HomeController.h"
#include "screens/PolicyController.h"
#include "screens/ShopController.h"
#include "screens/ShopItem.h"
#include "screens/UserShowTitle.h"
#include "services/ShopItemData.h"
#include "services/User.h"

using namespace Engine;
using namespace Vesmer::GameUI::Art;
using Vesmer::GameUI::UiBuilder;
using Zarn::View::Animate;
using Zarn::View::Controller;
using Zarn::View::MakeScreen;
using Zarn::View::SceneDefaultAnimation;

namespace {

// Anchors are fractions of the parent with y growing upwards, so offsets from kTop are negative to
// go down: {0, -100} lies 100 below the middle of the top edge.
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1.0f};

// A second root canvas for what is drawn above the screen's own (the reward picture).
Canvas* SecondCanvas(Transform* root) { return UiBuilder::CameraCanvas("UICanvas", root, nullptr, false); }

// Makes a particle system that waits to be played, since playOnAwake is off; count sets the size
// of its burst. It goes on the UI layer like the widgets around it.
ParticleSystem* Sparkles(const std::string& name, Transform* parent, int count) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* particles = go->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->burstCount = count;
    particles->startSpeed = 3.0f;
    particles->startSize = 0.25f;
    particles->startLifetime = 1.2f;
    particles->palette = {{1, 0.85f, 0.3f, 1}, {1, 0.55f, 0.7f, 1}, {0.5f, 0.8f, 1, 1}, {0.6f, 0.9f, 0.5f, 1}};
    return particles;
}

SkeletonGraphic* RewardPicture(Transform* parent, Vector2 position) {
    auto* rect = UiBuilder::Rect("RewardSkeleton", parent, kCentre, position, {360, 360});
    auto* graphic = rect->gameObject()->AddComponent<SkeletonGraphic>();
    graphic->skeletonDataAsset = SkeletonDataAsset::Load(FlowScreens::RewardSkeleton);
    // Until the item is put on it, the picture shows the pencil the player draws with.
    const std::string pencil = User::GetEquipItem(ItemType::Pencil);
    // A pencil without a skin in this skeleton leaves initialSkinName as it was, so an unknown
    // name never reaches Initialize.
    if (auto data = graphic->skeletonDataAsset->GetSkeletonData(); data && data->FindSkin(pencil))
        graphic->initialSkinName = pencil;
    // Comes last because it sets up the picture from the asset and the skin name assigned above.
    graphic->Initialize();
    return graphic;
}

// Binds a button to a member function. T and Base are deduced separately because
// &LevelCompleteScreen::NextLevel points to a member of the base class while the target is, for
// example, a Complete2Controller; with a single type parameter the two deductions would clash.
template <class T, class Base>
void OnClick(Button* button, T* target, void (Base::*method)()) {
    // The handler keeps a Ref instead of the raw pointer and tests it on each click, so a click
    // after the target has gone does nothing.
    Ref<T> ref = target;
    button->onClick += [ref, method] {
        if (ref) (ref.get()->*method)();
    };
}

Text* Title(Transform* panel, const std::string& text, float y) {
    Text* title = Label("Title", panel, text, 76, kTop, {0, y}, {860, 110}, {0.93f, 0.42f, 0.3f, 1});
    title->fontStyle = FontStyle::Bold;
    return title;
}

// ---- ChatBox ----

std::shared_ptr<AnimatorController> ChatAnimations() {
    auto controller = std::make_shared<AnimatorController>();
    // The clip and its state take their name from the same ChatBoxController constant, so the
    // controller can ask for the state without a second spelling of it.
    auto in = std::make_shared<AnimationClip>(ChatBoxController::HomeChat);
    // Time in seconds against scale: the bubble grows from 0 to 1.08 in 0.25 s and settles at 1 by
    // 0.4 s; at 0.125 s it stands at 0.54. X and Y share the curve, which keeps the bubble in
    // proportion.
    auto pop = AnimationCurve::Linear({{0, 0}, {0.25f, 1.08f}, {0.4f, 1.0f}});
    in->SetCurve("", AnimProperty::LocalScaleX, pop).SetCurve("", AnimProperty::LocalScaleY, pop);
    controller->AddState({ChatBoxController::HomeChat, in, 1, false, 1.15f, ""});
    auto out = std::make_shared<AnimationClip>(ChatBoxController::HomeTranstion);
    // The way out swells to 1.06 first, then falls to 0 at 0.4 s; at 0.26 s, halfway down, the
    // scale is 0.53.
    auto shrink = AnimationCurve::Linear({{0, 1.0f}, {0.12f, 1.06f}, {0.4f, 0}});
    out->SetCurve("", AnimProperty::LocalScaleX, shrink).SetCurve("", AnimProperty::LocalScaleY, shrink);
    controller->AddState({ChatBoxController::HomeTranstion, out, 1, false, 1.0f, ""});
    controller->defaultState = ChatBoxController::HomeChat;
    return controller;
}

void BuildChatBox() {
    Transform* canvas = nullptr;
    auto* chat = MakeScreen<ChatBoxController>(ChatBoxController::CHATBOX_SCENE_NAME, &canvas);
    GameObject* content = UiBuilder::Rect("Content", canvas, kCentre, {}, {})->gameObject();
    Animate(chat, content, SceneDefaultAnimation::AnimationType::Fade);
    Image* bubble = Panel("Bubble", content->transform(), kCentre, {0, 260}, {940, 620});
    // Keeps the bubble image from taking presses, so it does not block what lies beneath it.
    bubble->raycastTarget = false;
    auto* anim = bubble->gameObject()->AddComponent<Animator>();
    anim->runtimeAnimatorController = ChatAnimations();
    Image* frame = Picture("AvatarFrame", bubble->transform(), Picture("UI/Round_Blue"), kTop, {0, -10}, {250, 250});
    Image* ava = Picture("ClientAvatar", frame->transform(), nullptr, kCentre, {0, 4}, {200, 200});
    Text* name = Label("ClientName", bubble->transform(), "A new order!", 52, kTop, {0, -190}, {800, 80});
    name->fontStyle = FontStyle::Bold;
    Text* order = Label("OrderText", bubble->transform(), "", 46, kCentre, {0, -110}, {820, 260});
    // The prompt hangs under content and not under the bubble, so the bubble's scale animation
    // does not shrink or stretch it.
    GameObject* prompt =
        Card("TapToContinue", content->transform(), "Button_Blue", 44, kCentre, {0, -130}, {640, 130})->gameObject();
    Icon(prompt->transform(), "Hand", {0.0f, 0.5f}, {70, 6}, 84);
    Label("Caption", prompt->transform(), "Tap to continue", 50, kCentre, {40, 6}, {520, 110}, Color::white());
    prompt->SetActive(false);
    chat->_orderText = order;
    chat->_anim = anim;
    chat->_clientAva = ava;
    chat->_clientName = name;
    chat->_tapToContinue = prompt;
}

// ---- the title badge ----

UserShowTitle* Badge(Transform* parent, Vector2 position, Image** fillOut) {
    // Lays out the avatar, the title name and a progress bar with its ratio text. The bar image
    // also goes out through fillOut, which must not be null, because BuildComplete2 passes that
    // image on to its screen.
    GameObject* go = UiBuilder::Rect("UserTitle", parent, kCentre, position, {820, 420})->gameObject();
    auto* badge = go->AddComponent<UserShowTitle>();
    Image* avatar = Picture("Avatar", go->transform(), nullptr, kTop, {0, -90}, {160, 160});
    Text* name = Label("TitleName", go->transform(), "", 54, kCentre, {0, -10}, {800, 80});
    name->fontStyle = FontStyle::Bold;
    RectTransform* barRect =
        UiBuilder::Sliced("Bar", go->transform(), SlicedSprite("Bar_Back", 30), kCentre, {0, -110}, {720, 84})
            ->rectTransform();
    auto* slider = barRect->gameObject()->AddComponent<Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    slider->interactable = false;
    auto* fillArea = UiBuilder::Rect("FillArea", barRect, kCentre, {}, {});
    Image* fill = Card("Fill", fillArea, "Bar_Fill", 30, kCentre, {}, {});
    RectTransform* fillRect = fill->rectTransform();
    // The slider shows its value through this rect, so it must be the fill image and not the area
    // around it.
    slider->fillRect = fillRect;
    Text* ratio = Label("Ratio", barRect, "0%", 44, kCentre, {}, {300, 84}, Color::white());
    ratio->fontStyle = FontStyle::Bold;
    badge->_avatar = avatar;
    badge->_title = name;
    badge->_slider = slider;
    badge->_ratioText = ratio;
    badge->_size = UserTitle::AvatarSize::Medium;
    *fillOut = fill;
    return badge;
}

// ---- Complete2 ----

std::shared_ptr<AnimatorController> RevealAnimation() {
    auto controller = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>("Reveal");
    // Active holds at 1 for the full 0.6 s, so the object stays on while the scale below runs.
    clip->SetCurve("", AnimProperty::Active, AnimationCurve::Constant(0, 0.6f, 1));
    // The scale climbs from 0.2 to 1.1 at 0.4 s and drops back to 1 at 0.6 s; at 0.2 s it is 0.65.
    auto grow = AnimationCurve::Linear({{0, 0.2f}, {0.4f, 1.1f}, {0.6f, 1.0f}});
    clip->SetCurve("", AnimProperty::LocalScaleX, grow).SetCurve("", AnimProperty::LocalScaleY, grow);
    controller->AddState({"Reveal", clip, 1, false, 0, ""});
    return controller;
}

// Builds the level-complete screen around the title badge, whose events tell the screen that the
// bar is done. The reveal and all four buttons start hidden, so nothing can be claimed or skipped
// until the screen switches on the ones that fit.
void BuildComplete2() {
    Transform* canvas = nullptr;
    auto* screen = MakeScreen<Complete2Controller>(Complete2Controller::COMPLETE2_SCENE_NAME, &canvas);
    Image* panel = Panel("Panel", canvas, kCentre, {0, 40}, {960, 1280});
    Animate(screen, panel->gameObject(), SceneDefaultAnimation::AnimationType::Scale);
    Transform* p = panel->transform();
    Title(p, "LEVEL COMPLETE!", -100);
    for (float x : {-400.0f, 400.0f}) Icon(p, "Star", kTop, {x, -100}, 90)->color = {1, 0.8f, 0.25f, 1};
    Image* fill = nullptr;
    UserShowTitle* badge = Badge(p, {0, 230}, &fill);
    badge->_hasTransition = true;
    Ref<Complete2Controller> ref = screen;
    // Both badge events lead to the same handler, so the screen moves on whichever of the two the
    // badge raises. The Ref covers an event that arrives after the screen has gone.
    badge->onEndFill += [ref](float v) {
        if (ref) ref->OnEndSliderFill(v);
    };
    badge->onShowOnly += [ref](float v) {
        if (ref) ref->OnEndSliderFill(v);
    };

    // The reveal, drawn above the panel.
    Canvas* second = SecondCanvas(screen->transform());
    // Its parent is the second canvas and not the panel, so the Scale animation given to the panel
    // does not act on it.
    GameObject* reveal = UiBuilder::Rect("Reveal", second->transform(), kCentre, {0, -160}, {600, 600})->gameObject();
    Picture("Halo", reveal->transform(), Picture("UI/Halo"), kCentre, {}, {600, 600});
    SkeletonGraphic* picture = RewardPicture(reveal->transform(), {0, 0});
    auto* animator = reveal->AddComponent<Animator>();
    animator->runtimeAnimatorController = RevealAnimation();
    // With the animator off the clip does not run, and the zero scale set next keeps the picture
    // out of sight. Both are needed: a running clip would overwrite the scale at once.
    animator->SetEnabled(false);
    reveal->transform()->SetLocalScale({0, 0, 1});
    ParticleSystem* halo = Sparkles("HaloEff", reveal->transform(), 40);
    ParticleSystem* bling = Sparkles("BlingBlingEff", reveal->transform(), 20);

    Button* next = TextButton("NextButton", p, "NEXT", "Next", Tint::Green, {0.5f, 0}, {0, 130}, {520, 150});
    OnClick(next, screen, &LevelCompleteScreen::NextLevel);
    next->gameObject()->SetActive(false);
    Button* free = TextButton("GetFree", p, "CLAIM", "Gift", Tint::Green, {0.5f, 0}, {0, 160}, {520, 150});
    OnClick(free, screen, &LevelCompleteScreen::GetItemFree);
    free->gameObject()->SetActive(false);
    Button* reward = TextButton("GetReward", p, "CLAIM", "Ad", Tint::Yellow, {0.5f, 0}, {0, 190}, {520, 150});
    OnClick(reward, screen, &LevelCompleteScreen::OnClickGetReward);
    reward->gameObject()->SetActive(false);
    // Declining runs the same NextLevel as the NEXT button, so both ways on share one path.
    Button* noThanks = TextButton("NoThanks", p, "No thanks", "", Tint::Grey, {0.5f, 0}, {0, 60}, {360, 96});
    OnClick(noThanks, screen, &LevelCompleteScreen::NextLevel);
    noThanks->gameObject()->SetActive(false);

    // These are the same two systems as _haloEff and _blingBlingEff below, so replacing one means
    // updating the list and the named field together.
    screen->particles = {halo, bling};
    screen->_nextButton = next->gameObject();
    screen->_animator = animator;
    screen->_uiCanvas = second;
    screen->_allRewards = FlowScreens::AllShopItems();
    // The screen gets the bar image along with two colours and a second sprite, so it can restyle
    // the bar without knowing how the badge is laid out.
    screen->_fillImage = fill;
    screen->_colorFill = Color::white();
    screen->_fullColor = {1.0f, 0.95f, 0.7f, 1};
    screen->_skeletonGraphic = picture;
    screen->_blingBlingEff = bling;
    screen->_haloEff = halo;
    screen->_noThs = noThanks->gameObject();
    screen->_getFree = free->gameObject();
    screen->_getReward = reward->gameObject();
    screen->_fillSprite = SlicedSprite("Bar_Full", 30);
}

// ---- Complete_3 ----

void BuildComplete3() {
    Transform* canvas = nullptr;
    auto* screen = MakeScreen<Complete_3Controller>(Complete_3Controller::COMPLETE_3_SCENE_NAME, &canvas);
    Image* panel = Panel("Panel", canvas, kCentre, {0, 40}, {960, 1280});
    Animate(screen, panel->gameObject(), SceneDefaultAnimation::AnimationType::Scale);
    Transform* p = panel->transform();
    Title(p, "LEVEL COMPLETE!", -100);
    Label("Subtitle", p, "A new item for you", 50, kTop, {0, -200}, {860, 80});

    Canvas* second = SecondCanvas(screen->transform());
    GameObject* stage = UiBuilder::Rect("Item", second->transform(), kCentre, {0, 360}, {600, 600})->gameObject();
    // The offset counts from the item holder: 360 up less 200 puts the halo's centre 160 above the
    // middle of the canvas.
    Picture("Halo", stage->transform(), Picture("UI/Halo"), kCentre, {0, -200}, {640, 640});
    SkeletonGraphic* picture = RewardPicture(stage->transform(), {0, 0});
    ParticleSystem* shining = Sparkles("ShiningEff", stage->transform(), 40);

    Button* free = TextButton("Free", p, "CLAIM", "Gift", Tint::Green, {0.5f, 0}, {0, 190}, {520, 150});
    OnClick(free, screen, &LevelCompleteScreen::GetItemFree);
    // Takes the same spot as the free button, so the two must not be shown together.
    Button* watch = TextButton("WatchAd", p, "CLAIM", "Ad", Tint::Yellow, {0.5f, 0}, {0, 190}, {520, 150});
    OnClick(watch, screen, &LevelCompleteScreen::OnClickGetReward);
    Button* lose = TextButton("LoseIt", p, "No thanks", "", Tint::Grey, {0.5f, 0}, {0, 60}, {360, 96});
    OnClick(lose, screen, &LevelCompleteScreen::NextLevel);
    for (Button* b : {free, watch, lose}) b->gameObject()->SetActive(false);

    screen->_skeletonGraphic = picture;
    screen->_uiCanvas = second;
    // The list and _shiningEff refer to one system, so playing both would act on the same sparkles
    // twice.
    screen->_particleSystems = {shining};
    screen->_shiningEff = shining;
    screen->_free = free;
    screen->_watchAd = watch;
    screen->_loseIt = lose;
}

// ---- Shop ----

// Shop entries are drawn at 90 % so both sections fit in a panel that ends above the banner.
constexpr float kShopEntryScale = 0.9f;
// An entry is 320 high, and 0.9 of that is 288, which leaves 12 between rows. Changing the entry
// size or the scale means checking this pitch again.
constexpr float kShopRowPitch = 300;

// Builds one shop card with its ShopItem; item must not be null. The groups Own, Equip, Reward and
// Lock are all built switched on and overlap at the foot of the card, so the ShopItem has to
// choose between them through the references set at the end.
void ShopEntry(Transform* parent, const std::shared_ptr<ShopItemData>& item, Vector2 position) {
    const Vector2 size{290, 320};
    Image* face = UiBuilder::Sliced(item->ItemID(), parent, SlicedSprite("Slot", 40), kTop, position, size);
    // The scale carries over to the children, so sizes below are unscaled: the icon's 190 comes
    // out as 171 on the card.
    face->transform()->SetLocalScale({kShopEntryScale, kShopEntryScale, 1});
    Button* button = UiBuilder::Clickable(face);
    auto* entry = face->gameObject()->AddComponent<ShopItem>();
    entry->SetItemData(item);
    OnClick(button, entry, &ShopItem::OnClick);
    Transform* t = face->transform();
    // The item id doubles as the icon's file name, so a new item needs a picture of that name in
    // this folder.
    Picture("Icon", t, Picture("ShopItems/Icons/" + item->ItemID()), kCentre, {0, 40}, {190, 190});

    GameObject* own = Card("Own", t, "Button_Blue", 30, {0.5f, 0}, {0, 52}, {230, 74})->gameObject();
    Label("Caption", own->transform(), "USE", 38, kCentre, {0, 4}, {220, 70}, Color::white());

    GameObject* equip = UiBuilder::Rect("Equip", t, kCentre, {}, {})->gameObject();
    Label("Caption", equip->transform(), "EQUIPPED", 34, {0.5f, 0}, {0, 52}, {260, 70}, {0.25f, 0.6f, 0.25f, 1});
    Image* badge = Picture("Badge", equip->transform(), Picture("UI/Round_Green"), {1, 1}, {-42, -42}, {72, 72});
    Icon(badge->transform(), "Check", kCentre, {0, 2}, 46);

    GameObject* reward = Card("Reward", t, "Button_Yellow", 30, {0.5f, 0}, {0, 52}, {230, 74})->gameObject();
    Icon(reward->transform(), "Ad", {0, 0.5f}, {48, 4}, 52);
    Label("Caption", reward->transform(), "GET", 38, kCentre, {24, 4}, {160, 70}, Color::white());

    // Added after the other groups so that it lies over them; the alpha of 0.72 lets the item show
    // through dimly.
    Image* shade = Card("Lock", t, "Slot", 40, kCentre, {}, {});
    shade->color = {0.35f, 0.32f, 0.38f, 0.72f};
    GameObject* lock = shade->gameObject();
    Icon(lock->transform(), "Lock", kCentre, {0, 50}, 110);
    Text* caption = Label("Caption", lock->transform(), "", 30, {0.5f, 0}, {0, 52}, {270, 80}, Color::white());

    entry->_goOwn = own;
    entry->_goEquip = equip;
    entry->_goReward = reward;
    entry->_goLock = lock;
    entry->_textLock = caption;
}

void BuildShop() {
    Transform* canvas = nullptr;
    auto* shop = MakeScreen<ShopController>(ShopController::SHOP_SCENE_NAME, &canvas);
    // The slide moves the whole screen; the panel in it keeps clear of the banner strip.
    GameObject* content = UiBuilder::Rect("Content", canvas, kCentre, {}, {})->gameObject();
    Animate(shop, content, SceneDefaultAnimation::AnimationType::SlideFromBottom);
    Image* panel = Panel("Panel", content->transform(), kCentre, {0, 60}, {1020, 1640});
    Transform* p = panel->transform();
    Title(p, "SHOP", -100);
    Button* back = RoundButton("BackButton", p, "Back", Tint::Pink, {0, 1}, {110, -100}, 130);
    OnClick(back, shop, &ShopController::OnClickBack);

    const auto items = FlowScreens::AllShopItems();
    float y = -230;
    for (ItemType type : {ItemType::Pencil, ItemType::Texture}) {
        Label("Section", p, type == ItemType::Pencil ? "Pencils" : "Textures", 52, kTop, {0, y}, {900, 80});
        // From here y marks the top of the next row, and an entry is placed half a pitch lower:
        // the first heading is at -230, y becomes -300, and the first row lands at -450.
        y -= 70;
        int column = 0;
        for (const auto& item : items) {
            if (item->Type() != type) continue;
            // Columns fall at -310, 0 and 310. A card is 290 * 0.9 = 261 wide, so neighbours are
            // 49 apart.
            ShopEntry(p, item, {-310.0f + 310.0f * static_cast<float>(column), y - kShopRowPitch / 2});
            if (++column == 3) {
                column = 0;
                y -= kShopRowPitch;
            }
        }
        // Closes a part-filled row. With three pencils the loop has already moved y to -600 and
        // column is back at 0, so nothing is added; with four, y goes on to -900. After the gap of
        // 40 the next heading sits at -640 or -940.
        if (column) y -= kShopRowPitch;
        y -= 40;
    }
}

// ---- the screens no path opens ----

void BuildHome() {
    Transform* canvas = nullptr;
    auto* home = MakeScreen<HomeController>(HomeController::HOME_SCENE_NAME, &canvas);
    // The panel is invisible but clickable, and the two buttons are its children and lie above it,
    // so OnClickBlank gets the presses that miss them.
    Image* blank = UiBuilder::Panel("Content", canvas, kCentre, {}, {}, Color::clear());
    GameObject* content = blank->gameObject();
    Animate(home, content, SceneDefaultAnimation::AnimationType::Fade);
    OnClick(UiBuilder::Clickable(blank), home, &HomeController::OnClickBlank);
    OnClick(RoundButton("ShopButton", content->transform(), "Shop", Tint::Yellow, {0, 1}, {130, -330}, 150), home,
            &HomeController::OnClickShop);
    OnClick(RoundButton("SettingButton", content->transform(), "Gear", Tint::Blue, {1, 1}, {-130, -330}, 150), home,
            &HomeController::OnClickSetting);
}

void BuildComplete() {
    Transform* canvas = nullptr;
    auto* screen = MakeScreen<CompleteController>(CompleteController::COMPLETE_SCENE_NAME, &canvas);
    Image* panel = Panel("Panel", canvas, kCentre, {0, 40}, {960, 1280});
    Animate(screen, panel->gameObject(), SceneDefaultAnimation::AnimationType::Scale);
    Title(panel->transform(), "WELL DONE!", -100);
    // Starts without a sprite; OnActive puts the picture in and sets its native size, so 700 by
    // 700 holds only until then.
    screen->_paintDisplay = Picture("PaintDisplay", panel->transform(), nullptr, kCentre, {0, 60}, {700, 700});
    // The list has pencils first and IsRewardStage takes the first match, so a pencil wins over a
    // texture of the same rank.
    screen->_allRewards = FlowScreens::AllShopItems();
    OnClick(TextButton("NextButton", panel->transform(), "NEXT", "Next", Tint::Green, {0.5f, 0}, {0, 130}, {520, 150}),
            screen, &CompleteController::NextLevel);
    auto* effects = panel->gameObject()->AddComponent<Complete>();
    effects->_waterSplash = panel->transform();
    effects->_confettiEff = Sparkles("Confetti", panel->transform(), 40)->gameObject();
}

void BuildReciveItem() {
    Transform* canvas = nullptr;
    auto* screen = MakeScreen<ReciveItemController>(ReciveItemController::RECIVEITEM_SCENE_NAME, &canvas);
    Image* panel = Panel("Panel", canvas, kCentre, {0, 40}, {900, 1000});
    Animate(screen, panel->gameObject(), SceneDefaultAnimation::AnimationType::Scale);
    Transform* p = panel->transform();
    Title(p, "NEW ITEM!", -100);
    Canvas* second = SecondCanvas(screen->transform());
    GameObject* light =
        UiBuilder::Rect("LightEffect", second->transform(), kCentre, {0, 120}, {500, 500})->gameObject();
    Picture("Halo", light->transform(), Picture("UI/Halo"), kCentre, {}, {500, 500});
    Sparkles("Sparkles", light->transform(), 30);
    // Both displays lie on one spot, and OnActive gives a sprite only to the one that fits the
    // item's type.
    screen->_pencilDisplay = Picture("PencilDisplay", p, nullptr, kCentre, {0, 80}, {300, 300});
    screen->_textureDisplay = Picture("TextureDisplay", p, nullptr, kCentre, {0, 80}, {300, 300});
    Button* get = TextButton("GoGet", p, "CLAIM", "Gift", Tint::Green, {0.5f, 0}, {0, 130}, {520, 150});
    get->onClick += [] { Zarn::View::Manager::Close(); };
    // Shares its place with GoGet; OnActive turns on exactly one of the two, depending on
    // isReward.
    Button* reward = TextButton("GoReward", p, "CLAIM", "Ad", Tint::Yellow, {0.5f, 0}, {0, 130}, {520, 150});
    OnClick(reward, screen, &ReciveItemController::OnClickGetReward);
    screen->_goGet = get->gameObject();
    screen->_goReward = reward->gameObject();
    // Start gives the particle systems under this object the second canvas's sorting order, so
    // sparkles added elsewhere would miss it.
    screen->_lightEffect = light;
    screen->_uiCanvas = second;
}

}  // namespace

std::vector<std::shared_ptr<ShopItemData>> FlowScreens::AllShopItems() {
    std::vector<std::shared_ptr<ShopItemData>> items;
    for (const std::string& path : Resources::ListFolder("ShopItems")) {
        // Entries with no .json behind them are passed over, and a load that gives null is left
        // out, so the comparator and the callers can use each item without a null check.
        if (!Resources::Resolve(path, {".json"})) continue;
        if (auto item = Resources::Load<ShopItemData>(path)) items.push_back(item);
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        // Type decides first and the id only breaks ties. Ids compare as text, not as numbers, so
        // one ending in 10 comes before the same id ending in 2.
        if (a->Type() != b->Type()) return a->Type() < b->Type();
        return a->ItemID() < b->ItemID();
    });
    return items;
}

// Must run before these screens are opened by name. A builder and its registration use the same
// name constant, and a new screen needs a line here; PolicyController registers itself.
void FlowScreens::Register() {
    SceneManager::RegisterScene(ChatBoxController::CHATBOX_SCENE_NAME, &BuildChatBox);
    SceneManager::RegisterScene(Complete2Controller::COMPLETE2_SCENE_NAME, &BuildComplete2);
    SceneManager::RegisterScene(Complete_3Controller::COMPLETE_3_SCENE_NAME, &BuildComplete3);
    SceneManager::RegisterScene(ShopController::SHOP_SCENE_NAME, &BuildShop);
    SceneManager::RegisterScene(HomeController::HOME_SCENE_NAME, &BuildHome);
    PolicyController::Register();
    SceneManager::RegisterScene(CompleteController::COMPLETE_SCENE_NAME, &BuildComplete);
    SceneManager::RegisterScene(ReciveItemController::RECIVEITEM_SCENE_NAME, &BuildReciveItem);
}
