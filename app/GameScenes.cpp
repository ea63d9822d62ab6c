#include "app/GameScenes.h"

#include <cmath>
#include <string>
#include <vector>

#include "ads/AdsWrapper.h"
#include "app/autoplay/AutoPlayer.h"
#include "framework/core/anim/SimpleAnimObject.h"
#include "framework/core/anim/SimpleAnimScale.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObjectResource.h"
#include "gameplay/lines/DotsLinePath.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/lines/PaintSurface.h"
#include "gameplay/colouring/PalettePicker.h"
#include "gameplay/lines/PencilColorPrefabs.h"
#include "gameplay/lines/PencilControl.h"
#include "gameplay/colouring/PencilFollowFinger.h"
#include "gameplay/lines/PencilFollowPath.h"
#include "gameplay/lines/PencilPaint.h"
#include "gameplay/lines/PraiseDisplay.h"
#include "gameplay/stages/StageResources.h"
#include "gameplay/lines/Utilities.h"
#include "platform/engine.h"
#include "platform/paint.h"
#include "platform/physics2d.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameScreens.h"
#include "screens/HomeControl.h"
#include "services/AudioManager.h"
#include "services/FirebaseManager.h"

namespace App {

namespace {

using namespace Engine;

constexpr int PaletteSlots = 5;
const Color kPaper(0.97f, 0.95f, 0.9f, 1.0f);

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    go->SetLayer(LayerMask::NameToLayer("UI"));
    auto* rect = static_cast<RectTransform*>(go->transform());
    if (size == Vector2{}) {
        rect->StretchToParent();
        return rect;
    }
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* Panel(const std::string& name, Transform* parent, Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* image = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize, Vector2 anchor,
            Vector2 position, Vector2 size) {
    auto* label = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color(0.15f, 0.15f, 0.2f, 1.0f);
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& text, Vector2 anchor,
                   Vector2 position, Vector2 size, Color color) {
    Image* face = Panel(name, parent, color, anchor, position, size);
    auto* button = face->gameObject()->AddComponent<Button>();
    Label("Label", face->transform(), text, 44, {0.5f, 0.5f}, {}, size);
    return button;
}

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

    // Pencil painting, the two movers and the guide.
    auto* paint = root->AddComponent<PencilPaint>();
    auto* followPath = root->AddComponent<PencilFollowPath>();
    followPath->_pencilPaint = paint;
    auto* dots = root->AddComponent<DotsLinePath>();
    dots->_objectForPaint = CreatePaintSurface("Guide", root->transform(), {0, 0, 0}, 520, 880, 40, 2);
    followPath->dotsLine = dots;
    auto* followFinger = root->AddComponent<PencilFollowFinger>();
    followFinger->_pencilPaint = paint;
    followFinger->_speed = 5.0f;
    followFinger->_minSpeed = 0.02f;
    followFinger->_maxSpeed = 12.0f;

    GameObject* pencilGo = GameObject::Create("Pencil", root->transform());
    pencilGo->AddComponent<Rigidbody2D>();
    auto* pencil = pencilGo->AddComponent<PencilControl>();
    pencil->_pencilPaint = paint;
    pencil->_followPath = followPath;
    pencil->_followFinger = followFinger;
    pencil->_controller = controller;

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
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas", root->transform());
    canvasGo->SetLayer(LayerMask::NameToLayer("UI"));
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvasGo->AddComponent<GraphicRaycaster>();
    controller->m_Canvas = canvas;
    Transform* ui = canvas->transform();

    const Vector2 top{0.5f, 1.0f}, bottom{0.5f, 0.0f}, centre{0.5f, 0.5f};
    Text* level = Label("LevelText", ui, "", 64, top, {0, -110}, {600, 100});
    Button* settings = MakeButton("SettingButton", ui, "Settings", {1.0f, 1.0f}, {-140, -110}, {220, 110},
                                  {0.8f, 0.85f, 0.95f, 1});
    settings->onClick += [ctrl] {
        if (ctrl) ctrl->OnClickSetting();
    };
    Button* undo = MakeButton("ResetButton", ui, "Undo", {0.0f, 1.0f}, {140, -110}, {220, 110}, {1.0f, 0.85f, 0.55f, 1});
    undo->onClick += [ctrl] {
        if (ctrl) ctrl->Undo();
    };
    undo->gameObject()->SetActive(false);

    // The order bubble: client picture and order text.
    Image* bubble = Panel("OrderBubble", ui, {1, 1, 1, 0.92f}, top, {0, -290}, {900, 200});
    bubble->raycastTarget = false;
    Image* avatar = Panel("ClientAvatar", bubble->transform(), Color::white(), {0.0f, 0.5f}, {100, 0}, {160, 160});
    avatar->raycastTarget = false;
    Text* order = Label("OrderText", bubble->transform(), "", 40, centre, {80, 0}, {680, 180});
    // Hidden (scaled to nothing) until the home overlay shows it.
    auto* bubbleScale = bubble->gameObject()->AddComponent<Korvalen::SimpleAnimation::SimpleAnimScale>();
    bubbleScale->triggerAnim = Korvalen::SimpleAnimation::TimeTriggerAnim::NotSet;
    bubbleScale->showEase = Ease::OutBack;
    bubbleScale->timeDuration = 0.3f;
    auto* bubbleAnim = bubble->gameObject()->AddComponent<Korvalen::SimpleAnimation::SimpleAnimObject>();

    GameObject* hold = Label("HoldToDraw", ui, "Hold to draw", 56, bottom, {0, 420}, {700, 100})->gameObject();
    GameObject* complete = Label("Complete", ui, "Well done!", 110, bottom, {0, 640}, {900, 200})->gameObject();
    complete->SetActive(false);
    GameObject* rewardIcon = Panel("RewardIcon", ui, {1, 0.8f, 0.2f, 1}, {1.0f, 1.0f}, {-140, -240}, {80, 80})->gameObject();
    rewardIcon->GetComponent<Image>()->raycastTarget = false;
    rewardIcon->SetActive(false);

    Button* confirm = MakeButton("ConfirmButton", ui, "Done", bottom, {0, 420}, {320, 130}, {0.55f, 0.85f, 0.5f, 1});
    confirm->onClick += [ctrl] {
        if (ctrl) ctrl->OnClickConfirmCompleteSegment();
    };
    confirm->gameObject()->SetActive(false);

    // The palette bar: five slots.
    Image* bar = Panel("Palette", ui, {1, 1, 1, 0.95f}, bottom, {0, 170}, {1000, 220});
    auto* palette = bar->gameObject()->AddComponent<PalettePicker>();
    Ref<PalettePicker> paletteRef = palette;
    for (int i = 0; i < PaletteSlots; ++i) {
        const Vector2 pos{-400.0f + 200.0f * static_cast<float>(i), 0};
        Image* swatch = Panel("Slot_" + std::to_string(i), bar->transform(), Color::white(), centre, pos, {160, 160});
        auto* button = swatch->gameObject()->AddComponent<Button>();
        button->onClick += [paletteRef, i] {
            if (paletteRef) paletteRef->OnClickColor(i);
        };
        Image* texture = Panel("Texture", swatch->transform(), Color::clear(), centre, {}, {160, 160});
        texture->raycastTarget = false;
        GameObject* ad = Label("Ad", swatch->transform(), "AD", 36, {1, 1}, {-30, -25}, {60, 50})->gameObject();
        GameObject* free = Label("Free", swatch->transform(), "FREE", 30, {0.5f, 0}, {0, 20}, {120, 40})->gameObject();
        GameObject* hand = Label("Hand", swatch->transform(), "v", 60, {0.5f, 1}, {0, 60}, {60, 60})->gameObject();
        palette->_displayColor.emplace_back(swatch);
        palette->_displayTexture.emplace_back(texture);
        palette->_adIcons.emplace_back(ad);
        palette->_freeIcons.emplace_back(free);
        palette->_handTuts.emplace_back(hand);
    }

    // The home overlay: a tap outside the UI starts the stage.
    GameObject* homeGo = GameObject::CreateWith<RectTransform>("Home", ui);
    homeGo->SetLayer(LayerMask::NameToLayer("UI"));
    static_cast<RectTransform*>(homeGo->transform())->StretchToParent();
    auto* home = homeGo->AddComponent<HomeControl>();
    Label("TapToPlay", homeGo->transform(), "Tap to play", 72, bottom, {0, 700}, {800, 120});
    homeGo->SetActive(false);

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
    controller->_center = {0, -10.95f};
    controller->_size = {9.855f, 19.0f};

    if (Application::isDevelopmentBuild()) {
        controller->_fpsText = Label("Fps", ui, "", 32, {0, 0}, {150, 40}, {280, 60});
        controller->_ratioFillSegment = Label("RatioFill", ui, "", 32, {1, 0}, {-170, 40}, {320, 60});
        controller->_sessionDisplay = Label("Session", ui, "", 24, {0, 0.5f}, {220, 0}, {420, 360});
    }
}

// Waits for analytics (at most a few seconds, as the start-up does) and starts the level.
class GameStarter : public Component {
public:
    int level = 1;
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        for (int tick = 0; tick < 30 && !FirebaseManager::FirebaseReady(); ++tick) co_await WaitForSecondsRealtime(0.1f);
        Zarn::View::Manager::SetSceneFadeDuration(0.0f);
        GameplayController::LoadGamePlay(level);
    }
};

}  // namespace

void RegisterGame(const GameOptions& options) {
    Zarn::View::RegisterManagerObjectResource();
    AudioManager::RegisterResource();
    FirebaseManager::RegisterPrefab();
    PencilColorPrefabs::Register();
    RegisterStageResources();
    GameScreens::Register();
    AdsWrapper::Install();
    SceneManager::RegisterScene(GameplayController::GAMEPLAY_SCENE_NAME, &BuildGameplay);
    (void)options;
}

void StartGame(const GameOptions& options) {
    // The services that live from the first scene on.
    GameObject* services = GameObject::Create("GameServices");
    Object::DontDestroyOnLoad(services);
    services->AddComponent<FuncHelper>();
    FirebaseManager::instance();
    AudioManager::Instance();
    if (options.autoplay) AutoPlayer::Create();
    services->AddComponent<GameStarter>()->level = options.level;
}

}  // namespace App
