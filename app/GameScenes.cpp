#include "app/GameScenes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/BannerCoverController.h"
#include "ads/RemoteConfigAdsPlacement.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "ads/booster/AdsBoosterRevenue.h"
#include "ads/consent/ButtonShowConsentForm.h"
#include "ads/max/MAXAdsWrapper.h"
#include "ads/reporting/HandleMAXMessage.h"
#include "app/autoplay/AutoPlayer.h"
#include "framework/core/anim/SimpleAnimObject.h"
#include "framework/core/anim/SimpleAnimScale.h"
#include "framework/core/utils/CanvasSafeAreaResizer.h"
#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObjectResource.h"
#include "framework/screens/utils/Screen.h"
#include "gameplay/colouring/CmFollowFinger.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/colouring/PencilFollowFinger.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/IHomeControl.h"
#include "gameplay/lines/CmFollowPath.h"
#include "gameplay/lines/DotsLinePath.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/LinePath.h"
#include "gameplay/lines/PaintSurface.h"
#include "gameplay/lines/PencilColorPrefabs.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/lines/PencilFollowPath.h"
#include "gameplay/lines/PencilPaint.h"
#include "gameplay/lines/PraiseDisplay.h"
#include "gameplay/lines/Utilities.h"
#include "gameplay/stages/GameManager.h"
#include "gameplay/stages/StageBuilder.h"
#include "gameplay/stages/StageResources.h"
#include "gameplay/view/CameraResolutionAdaptDevices.h"
#include "platform/bezier.h"
#include "platform/engine.h"
#include "platform/paint.h"
#include "platform/physics2d.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/FlowScreens.h"
#include "screens/GameScreens.h"
#include "screens/HandleAdsManagerMessage.h"
#include "screens/HomeControl.h"
#include "screens/MainController.h"
#include "screens/MainScene.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"
#include "services/User.h"

namespace App {

namespace {

using namespace Engine;
using Vesmer::GameUI::UiBuilder;
namespace Art = Vesmer::GameUI::Art;

constexpr int PaletteSlots = 5;
const Color kPaper(0.97f, 0.95f, 0.9f, 1.0f);
const Color kGuide(0.45f, 0.47f, 0.55f, 1.0f);

// A praise picture: a star of `color`.
std::shared_ptr<Sprite> Star(Color color) {
    const int n = 96;
    auto sprite = Utilities::CreateSprite(n, n);
    Texture2D& tex = *sprite->texture;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / (n / 2.0f);
            const float a = std::atan2(dy, dx);
            const float edge = 0.55f + 0.4f * std::cos(5.0f * a) * 0.5f + 0.2f;
            tex.SetPixel(x, y, r < edge ? color : Color::clear());
        }
    tex.Apply();
    return sprite;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 ab = b - a, ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return (ap - ab * t).magnitude() - r;
}

float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float r) {
    const float qx = std::abs(p.x - centre.x) - half.x + r, qy = std::abs(p.y - centre.y) - half.y + r;
    return Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude() + std::min(std::max(qx, qy), 0.0f) - r;
}

// The palette's hint: a hand whose index finger points down at the slot under it.
std::shared_ptr<Sprite> PointingHand() {
    const int n = 96;
    auto sprite = Utilities::CreateSprite(n, n);
    Texture2D& tex = *sprite->texture;
    const Color skin(1.0f, 0.84f, 0.68f, 1), outline(0.3f, 0.2f, 0.18f, 1);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Vector2 p{(x + 0.5f) / n, (y + 0.5f) / n};
            const float finger = Capsule(p, {0.5f, 0.14f}, {0.5f, 0.6f}, 0.1f);
            const float palm = RoundBox(p, {0.56f, 0.72f}, {0.22f, 0.18f}, 0.09f);
            const float thumb = Capsule(p, {0.36f, 0.66f}, {0.25f, 0.5f}, 0.075f);
            const float d = std::min({finger, palm, thumb});
            tex.SetPixel(x, y, d < -0.035f ? skin : d < 0.0f ? outline : Color::clear());
        }
    tex.Apply();
    return sprite;
}

// Shows each hint only in its phase of the stage: "Tap to play" while the home overlay is up,
// "Hold to draw" while a line waits for the finger, the palette's hand while a colour is to be
// picked, "Swipe to colour" while a segment is coloured and not yet done, and nothing while the
// confirm button is up. The hold-to-draw hint keeps its own switch (the controller's); this
// component only opens or closes the phase around it. After a line that went wrong, the undo
// hint says that Undo redraws it, in the hold-to-draw hint's place, until the player presses
// Undo or goes on (a new press on a line, a colour picked).
class HintPhases : public Component {
public:
    Ref<GameplayController> controller;
    Ref<GameObject> holdToDrawPhase;
    Ref<GameObject> swipeToColour;
    Ref<GameObject> undoHint;

    // The undo button's press: the hint has been followed.
    void UndoPressed() { m_WrongLine = false; }

    void LateUpdate() override {
        GameplayController* game = controller.get();
        if (!game) return;
        WireWrongLines(*game);
        bool hold = false, swipe = false;
        IHomeControl* home = game->_home.get();
        const bool homeShown = home && home->gameObject()->activeInHierarchy();
        CmBehavior* step = game->LinkCmBehavior().isComplete() ? nullptr : game->LinkCmBehavior().Current();
        if (!step) m_WrongLine = false;
        if (!homeShown && step) {
            if (auto* line = dynamic_cast<CmFollowPath*>(step)) {
                using S = CmFollowPath::CmState;
                hold = line->State() == S::Up || line->State() == S::MoveToStartPos || line->State() == S::MovingUp;
                if (step != m_WrongStep && (line->State() == S::Down || line->State() == S::MovingDown))
                    m_WrongLine = false;
            } else if (auto* segment = dynamic_cast<CmFollowFinger*>(step)) {
                Button* confirm = game->CompleteSegmentButton();
                const bool confirmShown = confirm && confirm->gameObject()->activeInHierarchy();
                FuncHelper* finger = FuncHelper::Instance();
                swipe = segment->State() == CmFollowFinger::CmState::Painting && !confirmShown &&
                        !(finger && finger->FingerHoldThisFrame());
                using S = CmFollowFinger::CmState;
                if (segment->State() == S::MoveToStartPos || segment->State() == S::Painting) m_WrongLine = false;
            }
        }
        const bool undo = m_WrongLine && !homeShown;
        hold = hold && !undo;
        if (GameObject* g = holdToDrawPhase.get(); g && g->activeSelf() != hold) g->SetActive(hold);
        if (GameObject* g = swipeToColour.get(); g && g->activeSelf() != swipe) g->SetActive(swipe);
        if (GameObject* g = undoHint.get(); g && g->activeSelf() != undo) g->SetActive(undo);
    }

private:
    // A line finished away from its end sets the undo button pulsing (its press stops it) and
    // opens the undo hint, so the player sees that the line went wrong and how to take it back
    // with its stray stroke.
    void WireWrongLines(GameplayController& game) {
        ::GameManager* stage = game.GameManager();
        if (!stage || stage == m_Wired.get()) return;
        m_Wired = stage;
        Ref<GameplayController> ctrl = &game;
        Ref<HintPhases> self = this;
        for (LinePath* line : stage->LinePaths())
            if (line)
                line->onFinishLine += [ctrl, self](bool perfect) {
                    if (perfect || !ctrl) return;
                    ctrl->TooggleResetButtonAnim();
                    if (!self) return;
                    self->m_WrongLine = true;
                    self->m_WrongStep = ctrl->LinkCmBehavior().Current();
                };
    }

    Ref<::GameManager> m_Wired;
    bool m_WrongLine = false;
    const CmBehavior* m_WrongStep = nullptr;  // the wrong line's own step (its press ended it)
};

// Keeps each shown hint off the drawing: it sits in the first of its places whose rectangle on
// screen overlaps neither the drawing (the stage's lines through the game camera) nor a shown
// control (the palette, the confirm button, the top bar's buttons), and stays there while that
// holds. The places, in the safe area's 1080 x 1920 layout: the palette's band (free while no
// colour is to be picked), just above the palette, just under the order bubble, and, when a
// close-up fills all of those, the level title's place in the top bar (the title gives way while
// a hint is there). When none is free, the place that covers the least of the drawing.
class HintPlaces : public Component {
public:
    Ref<GameplayController> controller;
    std::vector<Ref<RectTransform>> hints;
    std::vector<Ref<RectTransform>> controls;
    Ref<GameObject> title;

    void LateUpdate() override {
        GameplayController* game = controller.get();
        Camera* cam = game ? game->Cam() : nullptr;
        if (!game || !cam) return;
        const Engine::Rect drawing = DrawingOnScreen(*game, *cam);
        bool onTitle = false;
        m_Shown.resize(hints.size(), false);
        for (size_t i = 0; i < hints.size(); ++i) {
            RectTransform* hint = hints[i].get();
            const bool justShown = hint && hint->gameObject()->activeInHierarchy() && !m_Shown[i];
            m_Shown[i] = hint && hint->gameObject()->activeInHierarchy();
            if (!m_Shown[i]) continue;
            const float h = hint->sizeDelta().y;
            const Vector2 bottom{0.5f, 0.0f}, top{0.5f, 1.0f};
            const Place places[] = {{bottom, 300.0f}, {bottom, 440.0f + h / 2}, {top, -430.0f - h / 2}, {top, kTitleY}};
            // Settled afresh each time it shows; while shown it moves only when its place is covered.
            if (justShown || !(Free(hint, drawing) && OnAPlace(hint, places))) Settle(hint, drawing, places);
            onTitle = onTitle || hint->anchoredPosition().y == kTitleY;
        }
        // The level title gives way to a hint in its place, and comes back after it.
        if (GameObject* t = title.get(); t && t->activeSelf() == onTitle) t->SetActive(!onTitle);
    }

private:
    struct Place {
        Vector2 anchor;
        float y;  // of the hint's centre, from the anchor's edge
    };
    static constexpr float kTitleY = -110.0f;  // the level title's centre, from the top

    // Moves the hint to the first free place, or to the one covering the least of the drawing.
    template <size_t N>
    void Settle(RectTransform* hint, const Engine::Rect& drawing, const Place (&places)[N]) const {
        const Place* best = nullptr;
        float least = 0;
        for (const Place& place : places) {
            MoveTo(hint, place);
            if (OnControl(hint)) continue;
            const float covered = Overlap(OnScreen(hint), drawing);
            if (!best || covered < least) {
                best = &place;
                least = covered;
            }
            if (covered <= 0) break;
        }
        MoveTo(hint, best ? *best : places[0]);
    }

    static void MoveTo(RectTransform* rt, const Place& place) {
        if (rt->anchorMin() != place.anchor || rt->anchorMax() != place.anchor)
            rt->SetAnchors(place.anchor, place.anchor);
        if (rt->anchoredPosition() != Vector2{0, place.y}) rt->SetAnchoredPosition({0, place.y});
    }
    template <size_t N>
    static bool OnAPlace(RectTransform* rt, const Place (&places)[N]) {
        for (const Place& p : places)
            if (rt->anchorMin() == p.anchor && rt->anchoredPosition() == Vector2{0, p.y}) return true;
        return false;
    }
    static float Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
        const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
        return w > 0 && h > 0 ? w * h : 0.0f;
    }
    bool OnControl(RectTransform* hint) const {
        const Engine::Rect at = OnScreen(hint);
        for (const Ref<RectTransform>& ref : controls)
            if (RectTransform* c = ref.get(); c && c->gameObject()->activeInHierarchy() && Overlap(at, OnScreen(c)) > 0)
                return true;
        return false;
    }
    bool Free(RectTransform* hint, const Engine::Rect& drawing) const {
        return !OnControl(hint) && Overlap(OnScreen(hint), drawing) <= 0;
    }

    // The lines' extent in the world (fixed for a stage), through the camera and cut to the
    // screen; empty before the stage is there.
    Engine::Rect DrawingOnScreen(GameplayController& game, Camera& cam) {
        ::GameManager* stage = game.GameManager();
        if (!stage) return {};
        if (stage != m_Stage.get()) {
            m_Stage = stage;
            m_World = WorldExtent(*stage);
        }
        if (m_World.width <= 0) return {};
        const Vector3 lo = cam.WorldToScreenPoint({m_World.xMin(), m_World.yMin(), 0});
        const Vector3 hi = cam.WorldToScreenPoint({m_World.xMax(), m_World.yMax(), 0});
        const float x0 = std::max(std::min(lo.x, hi.x), 0.0f), y0 = std::max(std::min(lo.y, hi.y), 0.0f);
        const float x1 = std::min(std::max(lo.x, hi.x), static_cast<float>(Screen::width()));
        const float y1 = std::min(std::max(lo.y, hi.y), static_cast<float>(Screen::height()));
        return x1 > x0 && y1 > y0 ? Engine::Rect(x0, y0, x1 - x0, y1 - y0) : Engine::Rect();
    }
    static Engine::Rect WorldExtent(const ::GameManager& stage) {
        // With the ink's and the markers' reach beyond the paths themselves.
        constexpr float reach = 0.25f;
        bool any = false;
        Vector2 lo, hi;
        for (LinePath* line : stage.LinePaths()) {
            BezierPathComponent* path = line ? line->Path() : nullptr;
            if (!path) continue;
            for (const Vector3& p : path->path().GetEvenlySpacedPoints(0.1f)) {
                lo = any ? Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)} : Vector2{p.x, p.y};
                hi = any ? Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)} : Vector2{p.x, p.y};
                any = true;
            }
        }
        if (!any) return {};
        return {lo.x - reach, lo.y - reach, hi.x - lo.x + 2 * reach, hi.y - lo.y + 2 * reach};
    }

    Ref<::GameManager> m_Stage;
    Engine::Rect m_World;
    std::vector<bool> m_Shown;  // per hint, at the last frame
};

// While a segment is coloured the pencil stays in the free play area between the order bubble
// and the palette (screen pixels below), so a held pencil never slides under them out of sight:
// at an edge it stops going further out.
class KeepPencilInView : public Component {
public:
    Ref<GameplayController> controller;
    // As laid out on the 1080 x 1920 screen; elsewhere its margins to the safe area's edges
    // scale with the screen's canvas, as the bubble and the palette do.
    Engine::Rect area{30, 300, 1020, 1210};
    Ref<Canvas> canvas;

    Engine::Rect AreaOnScreen() const {
        const Canvas* c = canvas.get();
        const float s = c ? c->scaleFactor() : 1.0f;
        const Engine::Rect safe = Screen::safeArea();
        const float x0 = safe.xMin() + area.xMin() * s, y0 = safe.yMin() + area.yMin() * s;
        const float x1 = safe.xMax() - (1080.0f - area.xMax()) * s, y1 = safe.yMax() - (1920.0f - area.yMax()) * s;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    void LateUpdate() override {
        GameplayController* game = controller.get();
        PencilControl* pencil = PencilControl::Instance();
        Camera* cam = game ? game->Cam() : nullptr;
        if (!game || !pencil || !cam || game->LinkCmBehavior().isComplete()) return;
        auto* seg = dynamic_cast<CmFollowFinger*>(game->LinkCmBehavior().Current());
        auto* body = pencil->gameObject()->GetComponent<Rigidbody2D>();
        if (!seg || seg->State() != CmFollowFinger::CmState::Painting || !body) return;
        const Engine::Rect onScreen = AreaOnScreen();
        const Vector3 low = cam->ScreenToWorldPoint({onScreen.xMin(), onScreen.yMin(), 0});
        const Vector3 high = cam->ScreenToWorldPoint({onScreen.xMax(), onScreen.yMax(), 0});
        if (seg != m_Segment) {
            m_Segment = seg;
            m_WasInside = false;
        }
        Vector2 p = body->position(), v = body->velocity();
        const Vector2 inside{std::clamp(p.x, low.x, high.x), std::clamp(p.y, low.y, high.y)};
        if (inside == p) {
            m_WasInside = true;
            return;
        }
        if (inside.x != p.x && (inside.x - p.x) * v.x < 0) v.x = 0;
        if (inside.y != p.y && (inside.y - p.y) * v.y < 0) v.y = 0;
        body->SetVelocity(v);
        // Back to the edge once it has been inside (not while the close-up is still moving in).
        if (m_WasInside) body->SetPosition(inside);
    }

private:
    const CmBehavior* m_Segment = nullptr;
    bool m_WasInside = false;
};

// Shows the praise picture for a moment each time it changes.
class PraiseFlash : public Component {
public:
    Ref<SpriteRenderer> display;
    Ref<PraiseDisplay> praise;
    void Update() override {
        SpriteRenderer* r = display.get();
        PraiseDisplay* p = praise.get();
        if (!r || !p) return;
        if (p->count != m_Count || r->sprite != m_Last) {
            m_Count = p->count;
            m_Last = r->sprite;
            m_Left = 0.8f;
        }
        m_Left -= Time::deltaTime();
        r->SetEnabled(m_Left > 0);
    }

private:
    int m_Count = -1;
    std::shared_ptr<Sprite> m_Last;
    float m_Left = 0;
};

void BuildGameplay() {
    GameObject* root = GameObject::Create("Gameplay");
    auto* controller = root->AddComponent<GameplayController>();
    Ref<GameplayController> ctrl = controller;

    GameObject* camGo = GameObject::Create("Main Camera", root->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 10.95f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kPaper;
    camera->cullingMask = ~LayerMask::GetMask("UI");
    CameraResolutionAdaptDevices::FitWholeView(camera);

    // Pencil painting, the two movers and the guide.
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
    followFinger->_minSpeed = 0.2f;
    followFinger->_maxSpeed = 20.0f;

    GameObject* pencilGo = GameObject::Create("Pencil", root->transform());
    pencilGo->AddComponent<Rigidbody2D>();
    auto* pencil = pencilGo->AddComponent<PencilControl>();
    pencil->_pencilPaint = paint;
    pencil->_followPath = followPath;
    pencil->_followFinger = followFinger;
    pencil->_controller = controller;
    // The pencil's speed may change by 20 units per second per physics step (not 5): it reaches
    // a swipe's speed at once and keeps up with the finger, also when the window draws fewer
    // frames than the physics runs steps (only a frame's first step then sees the finger move).
    pencil->_thresholdChangeVel = 20.0f;

    GameObject* praiseGo = GameObject::Create("Praise", root->transform());
    auto* praise = praiseGo->AddComponent<PraiseDisplay>();
    auto* praiseSprite = GameObject::Create("Picture", praiseGo->transform())->AddComponent<SpriteRenderer>();
    praiseSprite->sortingOrder = 700;
    praiseSprite->SetEnabled(false);
    praise->_spriteDisplay = praiseSprite;
    praise->_allSprites = {Star({1.0f, 0.8f, 0.2f, 1}), Star({0.45f, 0.8f, 1.0f, 1}), Star({1.0f, 0.5f, 0.7f, 1})};
    // The pop-up animation is left to the scene's animator when it has one.
    praise->_anim = {"Praise"};
    auto* flash = praiseGo->AddComponent<PraiseFlash>();
    flash->display = praiseSprite;
    flash->praise = praise;

    GameObject* lineDebugGo = GameObject::Create("LevelBound", root->transform());
    auto* lineDebug = lineDebugGo->AddComponent<LineRenderer>();
    lineDebugGo->SetActive(Application::isDevelopmentBuild());

    // The screen's canvas.
    Canvas* canvas = UiBuilder::CameraCanvas("Canvas", root->transform());
    controller->m_Canvas = canvas;
    // The bars, buttons and palette sit in the safe area (below a camera cutout).
    RectTransform* safeArea = UiBuilder::Rect("SafeArea", canvas->transform(), {}, {}, {});
    safeArea->StretchToParent();
    canvas->gameObject()->AddComponent<Korvalen::Utils::CanvasSafeAreaResizer>()->safeAreaTransform = safeArea;
    Transform* ui = safeArea;

    const Vector2 top{0.5f, 1.0f}, bottom{0.5f, 0.0f}, centre{0.5f, 0.5f};
    Text* level = Art::Label("LevelText", ui, "", 64, top, {0, -110}, {600, 100});
    Button* settings = Art::RoundButton("SettingButton", ui, "Gear", Art::Tint::Blue, {1.0f, 1.0f}, {-120, -120}, 150);
    settings->onClick += [ctrl] {
        if (ctrl) ctrl->OnClickSetting();
    };
    Button* undo = Art::RoundButton("ResetButton", ui, "Undo", Art::Tint::Yellow, {0.0f, 1.0f}, {120, -120}, 150);
    undo->onClick += [ctrl] {
        if (ctrl) ctrl->Undo();
    };
    undo->gameObject()->SetActive(false);
    auto* hints = root->AddComponent<HintPhases>();
    Ref<HintPhases> hintsRef = hints;
    undo->onClick += [hintsRef] {
        if (hintsRef) hintsRef->UndoPressed();
    };

    // The order bubble: client picture and order text.
    Image* bubble = Art::Panel("OrderBubble", ui, top, {0, -300}, {920, 220});
    bubble->raycastTarget = false;
    Image* avatar =
        UiBuilder::Panel("ClientAvatar", bubble->transform(), {0.0f, 0.5f}, {110, 0}, {160, 160}, Color::white());
    avatar->raycastTarget = false;
    Text* order = Art::Label("OrderText", bubble->transform(), "", 40, centre, {80, 0}, {680, 180});
    // Hidden (scaled to nothing) until the home overlay shows it.
    auto* bubbleScale = bubble->gameObject()->AddComponent<Korvalen::SimpleAnimation::SimpleAnimScale>();
    bubbleScale->triggerAnim = Korvalen::SimpleAnimation::TimeTriggerAnim::NotSet;
    bubbleScale->showEase = Ease::OutBack;
    bubbleScale->timeDuration = 0.3f;
    auto* bubbleAnim = bubble->gameObject()->AddComponent<Korvalen::SimpleAnimation::SimpleAnimObject>();

    // The hints of the stage's phases; HintPhases shows one at a time, HintPlaces keeps them off
    // the drawing.
    GameObject* holdPhase = UiBuilder::Rect("HoldToDrawPhase", ui, {}, {}, {})->gameObject();
    GameObject* hold =
        Art::Label("HoldToDraw", holdPhase->transform(), "Hold to draw", 56, bottom, {0, 300}, {640, 100})
            ->gameObject();
    GameObject* swipe =
        Art::Label("SwipeToColour", ui, "Swipe to colour", 56, bottom, {0, 300}, {640, 100})->gameObject();
    swipe->SetActive(false);
    GameObject* complete = Art::Label("Complete", ui, "Well done!", 110, bottom, {0, 300}, {900, 170})->gameObject();
    complete->SetActive(false);
    GameObject* undoHint =
        Art::Label("UndoHint", ui, "Tap Undo to redraw that line", 52, bottom, {0, 300}, {900, 100})->gameObject();
    undoHint->SetActive(false);
    GameObject* rewardIcon =
        Art::Picture("RewardIcon", ui, Art::Picture("UI/Round_Pink"), {1.0f, 1.0f}, {-120, -490}, {96, 96})
            ->gameObject();
    Art::Icon(rewardIcon->transform(), "Gift", centre, {0, 3}, 60);
    rewardIcon->SetActive(false);

    Button* confirm =
        Art::TextButton("ConfirmButton", ui, "DONE", "Check", Art::Tint::Green, bottom, {0, 420}, {380, 140});
    confirm->onClick += [ctrl] {
        if (ctrl) ctrl->OnClickConfirmCompleteSegment();
    };
    confirm->gameObject()->SetActive(false);

    // The palette bar: five slots, above the banner's strip at the bottom.
    Image* bar = Art::Panel("Palette", ui, bottom, {0, 300}, {1020, 240});
    auto* palette = bar->gameObject()->AddComponent<PalettePicker>();
    Ref<PalettePicker> paletteRef = palette;
    const std::shared_ptr<Sprite> hand = PointingHand();
    for (int i = 0; i < PaletteSlots; ++i) {
        const Vector2 pos{-400.0f + 200.0f * static_cast<float>(i), 0};
        Image* swatch = UiBuilder::Sliced("Slot_" + std::to_string(i), bar->transform(), Art::SlicedSprite("Slot", 40),
                                          centre, pos, {160, 160});
        UiBuilder::Clickable(swatch, [paletteRef, i] {
            if (paletteRef) paletteRef->OnClickColor(i);
        });
        Image* texture = UiBuilder::Panel("Texture", swatch->transform(), centre, {}, {136, 136}, Color::clear());
        texture->raycastTarget = false;
        GameObject* ad =
            Art::Picture("Ad", swatch->transform(), Art::Picture("UI/Round_Yellow"), {1, 1}, {-22, -22}, {64, 64})
                ->gameObject();
        Art::Icon(ad->transform(), "Ad", centre, {0, 2}, 40);
        GameObject* free =
            Art::Card("Free", swatch->transform(), "Button_Green", 30, {0.5f, 0}, {0, 6}, {120, 48})->gameObject();
        Art::Label("Caption", free->transform(), "FREE", 28, centre, {0, 3}, {120, 44}, Color::white());
        Image* handImage = UiBuilder::Panel("Hand", swatch->transform(), {0.5f, 1}, {0, 70}, {96, 96}, Color::white());
        handImage->sprite = hand;
        handImage->raycastTarget = false;
        GameObject* handGo = handImage->gameObject();
        palette->_displayColor.emplace_back(swatch);
        palette->_displayTexture.emplace_back(texture);
        palette->_adIcons.emplace_back(ad);
        palette->_freeIcons.emplace_back(free);
        palette->_handTuts.emplace_back(handGo);
    }

    // The home overlay: a tap outside the UI starts the stage.
    GameObject* homeGo = UiBuilder::Rect("Home", ui, {}, {}, {})->gameObject();
    auto* home = homeGo->AddComponent<HomeControl>();
    Ref<HomeControl> homeRef = home;
    Button* shop =
        Art::RoundButton("ShopButton", homeGo->transform(), "Shop", Art::Tint::Yellow, {0.0f, 1.0f}, {120, -120}, 150);
    shop->onClick += [homeRef] {
        if (homeRef) homeRef->OnClickShop();
    };
    // Over the screen's own settings button while the overlay is up.
    Button* homeSettings = Art::RoundButton("SettingButton", homeGo->transform(), "Gear", Art::Tint::Blue, {1.0f, 1.0f},
                                            {-120, -120}, 150);
    homeSettings->onClick += [homeRef] {
        if (homeRef) homeRef->OnClickSetting();
    };
    GameObject* tapToPlay =
        UiBuilder::Rect("TapToPlay", homeGo->transform(), bottom, {0, 300}, {800, 120})->gameObject();
    Art::Icon(tapToPlay->transform(), "Hand", {0.0f, 0.5f}, {110, 0}, 100);
    Art::Label("Caption", tapToPlay->transform(), "Tap to play", 72, centre, {50, 0}, {700, 120});
    // The prompt shows once the overlay waits for the first tap.
    tapToPlay->SetActive(false);
    Ref<GameObject> prompt = tapToPlay;
    home->onShowHome += [prompt] {
        if (prompt) prompt->SetActive(true);
    };
    home->_shop = shop->gameObject();
    home->_holdToDraw = hold;
    homeGo->SetActive(false);

    auto* keepInView = root->AddComponent<KeepPencilInView>();
    keepInView->controller = controller;
    keepInView->canvas = canvas;
    hints->controller = controller;
    hints->holdToDrawPhase = holdPhase;
    hints->swipeToColour = swipe;
    hints->undoHint = undoHint;
    auto* places = root->AddComponent<HintPlaces>();
    places->controller = controller;
    for (GameObject* hint : {tapToPlay, hold, swipe, complete, undoHint})
        places->hints.emplace_back(static_cast<RectTransform*>(hint->transform()));
    places->controls = {bar->rectTransform(), static_cast<RectTransform*>(confirm->transform())};
    for (Button* b : {settings, undo, shop, homeSettings})
        places->controls.emplace_back(static_cast<RectTransform*>(b->transform()));
    places->title = level->gameObject();

    controller->_pencilFollowPath = followPath;
    controller->_pencilFollowFinger = followFinger;
    controller->_pencilPaint = paint;
    controller->_pencilControl = pencil;
    controller->_palette = palette;
    controller->_completeSegmentButton = confirm;
    controller->_levelText = level;
    controller->_praiseDisplay = praise;
    controller->_clientAvatar = avatar;
    controller->_orderText = order;
    controller->_home = home;
    controller->_orderAnim = bubbleAnim;
    controller->_resetButton = undo->transform();
    controller->_lineDebug = lineDebug;
    controller->_complete = complete;
    controller->_holdToDraw = hold;
    controller->_rewardIcon = rewardIcon;
    controller->_shopItems = FlowScreens::AllShopItems();
    controller->_center = {0, -10.95f};
    controller->_size = {9.855f, 19.0f};

    if (Application::isDevelopmentBuild()) {
        controller->_fpsText = Art::Label("Fps", ui, "", 32, {0, 0}, {150, 40}, {280, 60});
        controller->_ratioFillSegment = Art::Label("RatioFill", ui, "", 32, {1, 0}, {-170, 40}, {320, 60});
        controller->_sessionDisplay = Art::Label("Session", ui, "", 24, {0, 0.5f}, {220, 0}, {420, 360});
    }
}

// The banner cover: a black strip along the bottom on its own canvas above the screens.
GameObject* BuildBannerCover(Transform* parent) {
    GameObject* root = GameObject::CreateWith<RectTransform>("BannerCover", parent);
    root->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 90;
    Zarn::Utils::Screen::FitCanvas(root);
    Image* cover = UiBuilder::Panel("Cover", root->transform(), {}, {}, {}, Color(0, 0, 0, 1));
    auto* rect = cover->rectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    cover->raycastTarget = false;
    root->AddComponent<BannerCoverController>()->_coverImage = cover;
    return root;
}

// Waits for analytics (at most a few seconds, as the start-up does) and starts the level.
class GameStarter : public Component {
public:
    int level = 1;
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        for (int tick = 0; tick < 30 && !FirebaseManager::FirebaseReady(); ++tick)
            co_await WaitForSecondsRealtime(0.1f);
        Zarn::View::Manager::SetSceneFadeDuration(0.0f);
        GameplayController::LoadGamePlay(level);
    }
};

}  // namespace

Engine::Rect OnScreen(RectTransform* rt) {
    Canvas* canvas = rt ? rt->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
    auto map = canvas ? canvas->rootCanvas()->WorldToScreen(canvas->eventCamera()) : std::nullopt;
    if (!map) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    Vector2 lo = map->Apply(c[0]), hi = lo;
    for (const Vector3& w : c) {
        const Vector2 p = map->Apply(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RegisterGame(const GameOptions& options) {
    Zarn::View::RegisterManagerObjectResource();
    AudioManager::RegisterResource();
    FirebaseManager::RegisterPrefab();
    PencilColorPrefabs::Register();
    RegisterStageResources();
    GameScreens::Register();
    MainScene::Register();
    Resources::RegisterPrefab("BannerCover", &BuildBannerCover);
    FlowScreens::Register();
    SceneManager::RegisterScene(GameplayController::GAMEPLAY_SCENE_NAME, &BuildGameplay);
    Korvalen::AdsMediation::MAXWrapper::MAXAdsWrapper::RegisterResource();
    Korvalen::Ump::UMPDebugger::RegisterPrefab();
    (void)options;
}

void StartGame(const GameOptions& options) {
    // The services that live from the first scene on.
    GameObject* services = GameObject::Create("GameServices");
    Object::DontDestroyOnLoad(services);
    services->AddComponent<FuncHelper>();
    FirebaseManager::instance();
    AudioManager::Instance();
    // The ads layer's objects of the first scene.
    GameObject* ads = GameObject::Create("AdsServices");
    Object::DontDestroyOnLoad(ads);
    ads->AddComponent<RemoteConfigAdsPlacement>();
    ads->AddComponent<HandleAdsManagerMessage>();
    ads->AddComponent<Korvalen::AdsMediation::ShowAdOnAppResume>()->SetAdPlacement(AdPlacement::Common_AppResume);
    if (auto cover = Resources::Load<Prefab>("BannerCover")) Instantiate(*cover, ads->transform());
    // The advertising reporters listen before the first advert; the booster starts from its
    // default units (and with them the AdMob SDK) before the mediation.
    Korvalen::AdsMediation::MAXWrapper::HandleMAXMessage::Initialize();
    HandleAdmobBooster::Initialize();
    Tollvik::AdsManager::AdsBoosterRevenue::Instance()->Init();
    AdsManager::Instance();
    if (options.autoplay) AutoPlayer::Create();
    services->AddComponent<GameStarter>()->level = options.level;
}

void Launch(const GameOptions& options) {
    if (options.level > 0) User::SetStageId(options.level);
    // The advertising reporters listen from the first scene on.
    Korvalen::AdsMediation::MAXWrapper::HandleMAXMessage::Initialize();
    HandleAdmobBooster::Initialize();
    if (options.autoplay) AutoPlayer::Create();
    SceneManager::LoadScene(MainController::MAIN_SCENE_NAME);
}

}  // namespace App
