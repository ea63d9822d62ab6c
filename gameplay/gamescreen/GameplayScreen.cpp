/*
 * Assembles the gameplay scene in code. BuildGameplayScreen makes the root object and its
 * controller first, and each helper then adds one branch of objects and stores pointers to them in
 * the controller's fields, which is how the controller reaches what it drives. The order matters:
 * the canvas's safe area is the parent of the bars, hints and palette, the home overlay is given
 * the finished hold-to-draw hint, and the hints are placed once every control they avoid exists.
 * The button handlers capture a Ref and test it before each use.
 */
#include "gameplay/gamescreen/GameplayScreen.h"

#include <string>

#include "framework/core/anim/SimpleAnimObject.h"
#include "framework/core/anim/SimpleAnimScale.h"
#include "framework/core/utils/CanvasSafeAreaResizer.h"
#include "framework/core/widgets/UiBuilder.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/PencilFollowFinger.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/GameplaySprites.h"
#include "gameplay/gamescreen/HintPhases.h"
#include "gameplay/gamescreen/HintPlaces.h"
#include "gameplay/gamescreen/IHomeControl.h"
#include "gameplay/gamescreen/KeepPencilInView.h"
#include "gameplay/gamescreen/PraiseFlash.h"
#include "gameplay/lines/DotsLinePath.h"
#include "gameplay/lines/PaintSurface.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/lines/PencilFollowPath.h"
#include "gameplay/lines/PencilPaint.h"
#include "gameplay/lines/PraiseDisplay.h"
#include "gameplay/stages/StageBuilder.h"
#include "gameplay/view/CameraResolutionAdaptDevices.h"
#include "platform/paint.h"
#include "platform/physics2d.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace Engine;
using Vesmer::GameUI::UiBuilder;
namespace Art = Vesmer::GameUI::Art;

// BuildPalette's slot positions are worked out for five slots, so another count also needs another
// first position and perhaps a wider bar.
constexpr int PaletteSlots = 5;
const Color kPaper(0.97f, 0.95f, 0.9f, 1.0f);
const Color kGuide(0.45f, 0.47f, 0.55f, 1.0f);
// Anchors as fractions of the parent, with y = 1 at its top. Offsets from kTop are therefore
// negative to go down, and those from kBottom positive to go up.
const Vector2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f};

// The widgets that BuildGameplayScreen still needs after the bar is built: the undo button gets a
// second click handler, both buttons become controls for the hints to avoid, and the level text
// gives way to a hint in its place.
struct TopBar {
    Text* level = nullptr;
    Button* settings = nullptr;
    Button* undo = nullptr;
};

// The hint objects, handed on to HintPhases, which switches some of them, and to HintPlaces, which
// moves them. `holdPhase` is the parent of `hold`, so it is switched but not itself moved.
struct Hints {
    GameObject* holdPhase = nullptr;
    GameObject* hold = nullptr;
    GameObject* swipe = nullptr;
    GameObject* complete = nullptr;
    GameObject* undo = nullptr;
};

void BuildCamera(Transform* root) {
    GameObject* camGo = GameObject::Create("Main Camera", root);
    camGo->SetTag("MainCamera");
    // Set back from the z = 0 plane that the guide surface is created on.
    camGo->transform()->SetPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    // Half of the view's height in world units: 10.95 gives 21.9 units from bottom to top. It is
    // set before FitWholeView is given the camera.
    camera->orthographicSize = 10.95f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kPaper;
    // Every layer but UI, so an object on the UI layer is not drawn by this camera.
    camera->cullingMask = ~LayerMask::GetMask("UI");
    CameraResolutionAdaptDevices::FitWholeView(camera);
}

// Pencil painting, the two movers, the guide and the pencil itself.
void BuildPencil(GameObject* root, GameplayController* controller) {
    // One PencilPaint serves both movers, the pencil and the controller. Giving any of them an
    // instance of its own would split the painting state they share.
    auto* paint = root->AddComponent<PencilPaint>();
    auto* followPath = root->AddComponent<PencilFollowPath>();
    followPath->_pencilPaint = paint;
    auto* dots = root->AddComponent<DotsLinePath>();
    dots->_objectForPaint = CreatePaintSurface("Guide", root->transform(), {0, 0, 0}, 520, 880, 40, 2);
    {
        // The dotted guide shows under the traced lines, over the segments.
        PaintManager* guide = dots->_objectForPaint.get();
        guide->brush.color = kGuide;
        guide->brush.pixelSize = 9.0f;
        // The renderer sits on the paint surface's own object and shows its result sprite, so the
        // guide moves and hides together with the surface.
        auto* view = guide->gameObject()->AddComponent<SpriteRenderer>();
        view->sprite = guide->resultSprite();
        view->sortingOrder = StageBuilder::LineOrder - 1;
    }
    followPath->dotsLine = dots;
    auto* followFinger = root->AddComponent<PencilFollowFinger>();
    followFinger->_pencilPaint = paint;
    // A swipe of n pixels per physics step moves the pencil at n / 100 x _speed world units per
    // second: with 35 the pencil keeps up with the finger in a segment's close-up (0.5 to 0.7 of
    // the whole view), and a quick swipe reaches the cap of 20 units per second.
    followFinger->_speed = 35.0f;
    // By the rule above, 0.2 units per second answers to a swipe of about 0.6 pixels per step (0.2
    // x 100 / 35), and the cap of 20 to about 57.
    followFinger->_minSpeed = 0.2f;
    followFinger->_maxSpeed = 20.0f;

    GameObject* pencilGo = GameObject::Create("Pencil", root->transform());
    pencilGo->AddComponent<Rigidbody2D>();
    auto* pencil = pencilGo->AddComponent<PencilControl>();
    pencil->_pencilPaint = paint;
    // The pencil holds both movers, one for following a line's path and one for following the
    // finger. The controller is given the same two below, so both act on the same instances.
    pencil->_followPath = followPath;
    pencil->_followFinger = followFinger;
    pencil->_controller = controller;
    // The pencil's speed may change by 20 units per second per physics step (not 5): it reaches
    // a swipe's speed at once and keeps up with the finger, also when the window draws fewer
    // frames than the physics runs steps (only a frame's first step then sees the finger move).
    pencil->_thresholdChangeVel = 20.0f;
    controller->_pencilFollowPath = followPath;
    controller->_pencilFollowFinger = followFinger;
    controller->_pencilPaint = paint;
    controller->_pencilControl = pencil;
}

void BuildPraise(Transform* root, GameplayController* controller) {
    GameObject* praiseGo = GameObject::Create("Praise", root);
    auto* praise = praiseGo->AddComponent<PraiseDisplay>();
    auto* praiseSprite = GameObject::Create("Picture", praiseGo->transform())->AddComponent<SpriteRenderer>();
    praiseSprite->sortingOrder = 700;
    // Only the renderer is disabled, not its object or the praise object above it, so the
    // components there stay active while no picture shows.
    praiseSprite->SetEnabled(false);
    praise->_spriteDisplay = praiseSprite;
    using GameplaySprites::Star;
    // The three pictures are drawn pixel by pixel here, once, while the scene is built. They
    // differ only in colour.
    praise->_allSprites = {Star({1.0f, 0.8f, 0.2f, 1}), Star({0.45f, 0.8f, 1.0f, 1}), Star({1.0f, 0.5f, 0.7f, 1})};
    // The pop-up animation is left to the scene's animator when it has one.
    praise->_anim = {"Praise"};
    auto* flash = praiseGo->AddComponent<PraiseFlash>();
    // PraiseFlash gets the same renderer that PraiseDisplay shows its pictures on, so a change
    // made to it by one is seen by the other.
    flash->display = praiseSprite;
    flash->praise = praise;
    controller->_praiseDisplay = praise;
}

// The level's bound, drawn in development builds.
void BuildLevelBound(Transform* root, GameplayController* controller) {
    GameObject* lineDebugGo = GameObject::Create("LevelBound", root);
    // The renderer is created in every build and only its object's active state differs, so the
    // controller's field is set in release builds too.
    controller->_lineDebug = lineDebugGo->AddComponent<LineRenderer>();
    lineDebugGo->SetActive(Application::isDevelopmentBuild());
}

// The screen's canvas; returns the safe area (below a camera cutout) the bars, buttons and
// palette sit in.
Transform* BuildCanvas(Transform* root, GameplayController* controller) {
    Canvas* canvas = UiBuilder::CameraCanvas("Canvas", root);
    controller->m_Canvas = canvas;
    RectTransform* safeArea = UiBuilder::Rect("SafeArea", canvas->transform(), {}, {}, {});
    // The safe area starts as large as the canvas. The resizer on the canvas object is then given
    // it as the rectangle to adjust, so whatever must stay clear of a cutout belongs under it and
    // not directly under the canvas.
    safeArea->StretchToParent();
    canvas->gameObject()->AddComponent<Korvalen::Utils::CanvasSafeAreaResizer>()->safeAreaTransform = safeArea;
    return safeArea;
}

TopBar BuildTopBar(Transform* ui, GameplayController* controller) {
    // The handlers below capture this Ref and not the raw pointer, so a press does nothing once
    // the Ref is empty.
    Ref<GameplayController> ctrl = controller;
    TopBar bar;
    // The centre's offset of -110 has to equal HintPlaces::kTitleY: a hint that moves there takes
    // exactly this label's place, and the label is switched off meanwhile. The text starts empty
    // and is reached through the controller's _levelText.
    bar.level = Art::Label("LevelText", ui, "", 64, kTop, {0, -110}, {600, 100});
    bar.settings = Art::RoundButton("SettingButton", ui, "Gear", Art::Tint::Blue, {1.0f, 1.0f}, {-120, -120}, 150);
    bar.settings->onClick += [ctrl] {
        if (ctrl) ctrl->OnClickSetting();
    };
    // The object and the controller's field are called reset, but the press calls Undo.
    // BuildGameplayScreen adds another handler to the same button, which closes the undo hint.
    bar.undo = Art::RoundButton("ResetButton", ui, "Undo", Art::Tint::Yellow, {0.0f, 1.0f}, {120, -120}, 150);
    bar.undo->onClick += [ctrl] {
        if (ctrl) ctrl->Undo();
    };
    // Hidden at first. HintPlaces counts only active controls, so the button takes no room from
    // the hints until it is shown.
    bar.undo->gameObject()->SetActive(false);
    controller->_levelText = bar.level;
    controller->_resetButton = bar.undo->transform();
    return bar;
}

// The order bubble: client picture and order text, hidden (scaled to nothing) until the home
// overlay shows it.
void BuildOrderBubble(Transform* ui, GameplayController* controller) {
    Image* panel = Art::Panel("OrderBubble", ui, kTop, {0, -300}, {920, 220});
    // Neither the panel nor the avatar takes touches, so the bubble does not block a press on what
    // lies beneath it.
    panel->raycastTarget = false;
    Image* avatar =
        UiBuilder::Panel("ClientAvatar", panel->transform(), {0.0f, 0.5f}, {110, 0}, {160, 160}, Color::white());
    avatar->raycastTarget = false;
    controller->_clientAvatar = avatar;
    controller->_orderText = Art::Label("OrderText", panel->transform(), "", 40, kCentre, {80, 0}, {680, 180});
    auto* scale = panel->gameObject()->AddComponent<Korvalen::SimpleAnimation::SimpleAnimScale>();
    scale->triggerAnim = Korvalen::SimpleAnimation::TimeTriggerAnim::NotSet;
    // OutBack runs a little past its end value and settles back, which gives the bubble a small
    // bounce as it opens.
    scale->showEase = Ease::OutBack;
    scale->timeDuration = 0.3f;
    controller->_orderAnim = panel->gameObject()->AddComponent<Korvalen::SimpleAnimation::SimpleAnimObject>();
}

// The hints of the stage's phases; HintPhases shows one at a time, HintPlaces keeps them off
// the drawing.
Hints BuildHints(Transform* ui, GameplayController* controller) {
    Hints hints;
    // This parent exists to be a second switch. HintPhases turns it on and off while the
    // controller is given the label inside, and the hint is visible only when both are active, so
    // neither has to know or restore the other's state.
    hints.holdPhase = UiBuilder::Rect("HoldToDrawPhase", ui, {}, {}, {})->gameObject();
    hints.hold =
        Art::Label("HoldToDraw", hints.holdPhase->transform(), "Hold to draw", 56, kBottom, {0, 300}, {640, 100})
            ->gameObject();
    // The labels start 300 above the bottom, the same offset as the first of HintPlaces' places.
    // This one and the two below start hidden, while the hold label starts active and relies on
    // its parent's switch.
    hints.swipe = Art::Label("SwipeToColour", ui, "Swipe to colour", 56, kBottom, {0, 300}, {640, 100})->gameObject();
    hints.swipe->SetActive(false);
    hints.complete = Art::Label("Complete", ui, "Well done!", 110, kBottom, {0, 300}, {900, 170})->gameObject();
    hints.complete->SetActive(false);
    hints.undo =
        Art::Label("UndoHint", ui, "Tap Undo to redraw that line", 52, kBottom, {0, 300}, {900, 100})->gameObject();
    hints.undo->SetActive(false);
    // The completion text is not among the hints HintPhases switches. The controller gets it
    // directly, and HintPlaces still keeps it clear of the drawing while it shows.
    controller->_complete = hints.complete;
    controller->_holdToDraw = hints.hold;
    return hints;
}

void BuildRewardIcon(Transform* ui, GameplayController* controller) {
    GameObject* rewardIcon =
        Art::Picture("RewardIcon", ui, Art::Picture("UI/Round_Pink"), {1.0f, 1.0f}, {-120, -490}, {96, 96})
            ->gameObject();
    // The gift is a child of the round picture, so switching that one object shows or hides both.
    Art::Icon(rewardIcon->transform(), "Gift", kCentre, {0, 3}, 60);
    rewardIcon->SetActive(false);
    controller->_rewardIcon = rewardIcon;
}

Button* BuildConfirm(Transform* ui, GameplayController* controller) {
    Ref<GameplayController> ctrl = controller;
    Button* confirm =
        Art::TextButton("ConfirmButton", ui, "DONE", "Check", Art::Tint::Green, kBottom, {0, 420}, {380, 140});
    confirm->onClick += [ctrl] {
        if (ctrl) ctrl->OnClickConfirmCompleteSegment();
    };
    // Hidden until a segment can be confirmed. HintPhases reads this object's active state and
    // drops the swipe hint while the button is up.
    confirm->gameObject()->SetActive(false);
    controller->_completeSegmentButton = confirm;
    return confirm;
}

// The palette bar: five slots, above the banner's strip at the bottom.
PalettePicker* BuildPalette(Transform* ui, GameplayController* controller) {
    Image* bar = Art::Panel("Palette", ui, kBottom, {0, 300}, {1020, 240});
    auto* palette = bar->gameObject()->AddComponent<PalettePicker>();
    Ref<PalettePicker> paletteRef = palette;
    // Drawn once and shared by all the slots' hand images.
    const std::shared_ptr<Sprite> hand = GameplaySprites::PointingHand();
    for (int i = 0; i < PaletteSlots; ++i) {
        // Slot centres lie 200 apart and symmetric about the bar's middle: slot 0 at -400, slot 2
        // at 0, slot 4 at 400. With swatches 160 wide that leaves gaps of 40.
        const Vector2 pos{-400.0f + 200.0f * static_cast<float>(i), 0};
        Image* swatch = UiBuilder::Sliced("Slot_" + std::to_string(i), bar->transform(), Art::SlicedSprite("Slot", 40),
                                          kCentre, pos, {160, 160});
        // The index is captured by value. A reference would see the loop's variable after it has
        // moved on, and every slot would report the wrong colour.
        UiBuilder::Clickable(swatch, [paletteRef, i] {
            if (paletteRef) paletteRef->OnClickColor(i);
        });
        // The texture lies over the swatch and leaves a rim of 12 on each side ((160 - 136) / 2).
        // It starts transparent, and it must not take touches, or the press would not reach the
        // swatch's click handler.
        Image* texture = UiBuilder::Panel("Texture", swatch->transform(), kCentre, {}, {136, 136}, Color::clear());
        texture->raycastTarget = false;
        GameObject* ad =
            Art::Picture("Ad", swatch->transform(), Art::Picture("UI/Round_Yellow"), {1, 1}, {-22, -22}, {64, 64})
                ->gameObject();
        Art::Icon(ad->transform(), "Ad", kCentre, {0, 2}, 40);
        GameObject* free =
            Art::Card("Free", swatch->transform(), "Button_Green", 30, {0.5f, 0}, {0, 6}, {120, 48})->gameObject();
        Art::Label("Caption", free->transform(), "FREE", 28, kCentre, {0, 3}, {120, 44}, Color::white());
        // Anchored to the swatch's top edge and raised by 70, so that the drawn finger, which
        // points down, ends near the slot.
        Image* handImage = UiBuilder::Panel("Hand", swatch->transform(), {0.5f, 1}, {0, 70}, {96, 96}, Color::white());
        handImage->sprite = hand;
        handImage->raycastTarget = false;
        GameObject* handGo = handImage->gameObject();
        // The five lists run in parallel: entry i of each belongs to slot i, the index
        // OnClickColor receives. Each pass must add exactly one entry to every list, or later
        // slots would show another slot's badges.
        palette->_displayColor.emplace_back(swatch);
        palette->_displayTexture.emplace_back(texture);
        palette->_adIcons.emplace_back(ad);
        palette->_freeIcons.emplace_back(free);
        palette->_handTuts.emplace_back(handGo);
    }
    controller->_palette = palette;
    return palette;
}

// The cast is unchecked, so `c` must sit on a UI object, whose transform is a RectTransform.
RectTransform* RectOf(Component* c) { return static_cast<RectTransform*>(c->transform()); }

// HintPlaces moves every hint clear of the drawing and of the shown controls.
void PlaceHints(GameObject* root, GameplayController* controller, const Hints& hints, const GameplayHome& home,
                const std::vector<Component*>& controls, Text* title) {
    auto* places = root->AddComponent<HintPlaces>();
    places->controller = controller;
    // Each hint is dereferenced right here, so buildHome has to return a `tapToPlay` object on a
    // RectTransform.
    for (GameObject* hint : {home.tapToPlay, hints.hold, hints.swipe, hints.complete, hints.undo})
        places->hints.emplace_back(static_cast<RectTransform*>(hint->transform()));
    // Controls that are hidden now may be listed as well, since HintPlaces checks on every test
    // whether each one is active.
    for (Component* c : controls) places->controls.emplace_back(RectOf(c));
    for (Button* b : home.buttons) places->controls.emplace_back(RectOf(b));
    places->title = title->gameObject();
}

// The development texts: frame rate, the segment's fill ratio and the session's figures.
void BuildDevelopmentTexts(Transform* ui, GameplayController* controller) {
    controller->_fpsText = Art::Label("Fps", ui, "", 32, {0, 0}, {150, 40}, {280, 60});
    controller->_ratioFillSegment = Art::Label("RatioFill", ui, "", 32, {1, 0}, {-170, 40}, {320, 60});
    controller->_sessionDisplay = Art::Label("Session", ui, "", 24, {0, 0.5f}, {220, 0}, {420, 360});
}

}  // namespace

GameplayController* BuildGameplayScreen(const GameplayScreenParts& parts) {
    GameObject* root = GameObject::Create("Gameplay");
    // Created before anything else because every helper below writes into it.
    auto* controller = root->AddComponent<GameplayController>();

    BuildCamera(root->transform());
    BuildPencil(root, controller);
    BuildPraise(root->transform(), controller);
    BuildLevelBound(root->transform(), controller);

    Transform* ui = BuildCanvas(root->transform(), controller);
    const TopBar top = BuildTopBar(ui, controller);
    // Added early because the undo handler needs a Ref to it. Its own fields are filled further
    // down, and its LateUpdate returns at once while `controller` is unset.
    auto* phases = root->AddComponent<HintPhases>();
    Ref<HintPhases> phasesRef = phases;
    top.undo->onClick += [phasesRef] {
        if (phasesRef) phasesRef->UndoPressed();
    };
    BuildOrderBubble(ui, controller);
    const Hints hints = BuildHints(ui, controller);
    BuildRewardIcon(ui, controller);
    Button* confirm = BuildConfirm(ui, controller);
    PalettePicker* palette = BuildPalette(ui, controller);
    // buildHome is required: calling an empty std::function throws. shopItems below is optional
    // and is tested first.
    const GameplayHome home = parts.buildHome(ui, hints.hold);
    controller->_home = home.home;

    auto* keepInView = root->AddComponent<KeepPencilInView>();
    keepInView->controller = controller;
    // Set by BuildCanvas, which therefore has to run before this point.
    keepInView->canvas = controller->m_Canvas;
    phases->controller = controller;
    phases->holdToDrawPhase = hints.holdPhase;
    phases->swipeToColour = hints.swipe;
    phases->undoHint = hints.undo;
    PlaceHints(root, controller, hints, home, {palette, confirm, top.settings, top.undo}, top.level);

    if (parts.shopItems) controller->_shopItems = parts.shopItems();
    // With the camera at y = 0 and a half height of 10.95, y = -10.95 is the bottom edge of the
    // view as BuildCamera first sets it.
    controller->_center = {0, -10.95f};
    controller->_size = {9.855f, 19.0f};
    // In other builds the controller's three development text fields are not assigned here.
    if (Application::isDevelopmentBuild()) BuildDevelopmentTexts(ui, controller);
    return controller;
}
