/*
 * Builds the first scene in code. Register() hands BuildMain to the scene manager, and BuildMain
 * then creates the resume advert, the input camera, the loading bar and the service objects.
 * BuildLoadingBar assembles one MainLoading object and fills its fields with the camera, path,
 * paint surface, pen and policy panel it works with. Register() also installs a hook through which
 * gameplay reaches the completion event of a bar that is still running.
 */
#include "screens/MainScene.h"

#include "ads/BannerCoverController.h"
#include "ads/RemoteConfigAdsPlacement.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/DontChangeCanvasCamera.h"
#include "framework/screens/Manager.h"
#include "gameplay/gamescreen/GameplayHooks.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/PaintSurface.h"
#include "gameplay/view/CameraResolutionAdaptDevices.h"
#include "platform/attribution_sdk.h"
#include "platform/bezier.h"
#include "platform/dispatcher.h"
#include "platform/paint.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui.h"
#include "screens/CheckNoInternet.h"
#include "screens/CheckNoInternetController.h"
#include "screens/HandleAdsManagerMessage.h"
#include "screens/KeepAlive.h"
#include "screens/LoadingController.h"
#include "screens/MainController.h"
#include "screens/MainLoading.h"
#include "screens/PreloadSkeletonData.h"
#include "services/AppsFlyerWrapper.h"
#include "services/FirebaseRemoteConfigHelper.h"

using namespace Engine;

namespace {

// The bar's own corner of the world, away from every stage.
const Vector3 kBarOrigin{1000.0f, 0.0f, 0.0f};
// An orthographic size is half the visible height, so 10.95 shows 21.9 world units from top to
// bottom before FitWholeView adapts the camera, and a bar at y = -4 lies below the middle.
constexpr float kCameraSize = 10.95f;
constexpr float kBarHalfWidth = 3.6f;
constexpr float kBarY = -4.0f;

// The position is local to the parent, so a sprite made under another one, such as Tip under Pen,
// moves along with it. Sliced mode makes SetSize stretch the middle of the sprite and leave its
// rounded corners undistorted.
SpriteRenderer* WorldSprite(const std::string& name, Transform* parent, Vector3 local, Vector2 size, Color color,
                            int radius, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = Vesmer::GameUI::Rounded::RoundedSprite(radius);
    sprite->drawMode = SpriteDrawMode::Sliced;
    sprite->SetSize(size);
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
}

void BuildPolicyPanel(MainLoading* bar, Transform* canvas) {
    using namespace Vesmer::GameUI::Rounded;
    // Takes every tap beside the panel.
    GameObject* policy = Vesmer::GameUI::UiBuilder::Panel("Policy", canvas, {}, {}, {}, {0, 0, 0, 0.6f})->gameObject();
    Image* panel = Panel("PolicyPanel", policy->transform(), Cream, {0, 0}, {900, 1000}, 56);
    // The panel is 1000 high around its centre, which puts its top edge at y = 500; a ribbon
    // centred there stands half above the panel and half over it.
    Image* ribbon = Panel("TitleRibbon", panel->transform(), Sky, {0, 500}, {640, 130}, 65);
    Label("Title", ribbon->transform(), "PRIVACY POLICY", 56, {0, 4}, {620, 120}, Color::white(), true);
    Label("Message", panel->transform(),
          "We care about your privacy. Please read our privacy policy: it tells what the game and its advertising "
          "partners collect and why. Tap Accept to agree and start playing.",
          44, {0, 170}, {780, 420});
    // The button handlers hold this reference and test it on each tap, so a tap that arrives after
    // the bar has gone does nothing.
    Ref<MainLoading> ref = bar;
    RoundedButton("OpenPolicyButton", panel->transform(), "Read policy", {0, -130}, {520, 130}, Sky)->onClick += [ref] {
        if (ref) ref->OpenPolicy();
    };
    RoundedButton("AcceptButton", panel->transform(), "Accept", {0, -330}, {520, 150}, Leaf)->onClick += [ref] {
        if (ref) ref->AcceptPolicy();
    };
    // The panel is built complete but hidden. The bar receives it through _policy and needs that
    // reference to show it.
    policy->SetActive(false);
    bar->_policy = policy;
}

void BuildLoadingBar() {
    GameObject* root = GameObject::Create("MainLoading");
    root->transform()->SetPosition(kBarOrigin);
    auto* bar = root->AddComponent<MainLoading>();
    bar->urlPolicy = "https://example.com/privacy-policy";

    GameObject* camGo = GameObject::Create("LoadingCamera", root->transform());
    camGo->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.99f, 0.9f, 0.72f, 1};
    // The complement of the mask leaves every layer except UI for this camera's own rendering.
    camera->cullingMask = ~LayerMask::GetMask("UI");
    CameraResolutionAdaptDevices::FitWholeView(camera);
    bar->_mainCam = camera;

    // The track, the painted bar and the pen.
    const float y = kBarY;
    // The track is 2 * 3.6 + 0.9 = 8.1 wide, 0.45 longer than the path at each end. That is half
    // the pen's width, so the pen stays within the track at both ends of its run.
    WorldSprite("Track", root->transform(), {0, y, 0}, {2 * kBarHalfWidth + 0.9f, 0.9f}, {1, 1, 1, 0.9f}, 32, 1);
    GameObject* pathGo = GameObject::Create("Path", root->transform());
    auto* path = pathGo->AddComponent<BezierPathComponent>();
    // An open path of two points, given without kBarOrigin like the local positions of the track
    // and pen. Change its ends together with the pen's start position.
    path->SetPath(BezierPath::FromPolyline({{-kBarHalfWidth, y, 0}, {kBarHalfWidth, y, 0}}, false));
    bar->_path = path;
    // Unlike the sprites around it, the surface is given a position that includes kBarOrigin:
    // (1000, -4, 0). Leaving the origin out would put the paint far from its track.
    PaintManager* surface = CreatePaintSurface("Bar", root->transform(), kBarOrigin + Vector3{0, y, 0}, 320, 40, 40, 1);
    surface->brush.pixelSize = 24.0f;
    surface->brush.color = Vesmer::GameUI::Rounded::Berry;
    // This renderer displays the surface's result sprite. The sorting orders stack the bar as
    // track 1, paint 2, pen 3 and tip 4, with the canvas at 10 above them all.
    auto* ink = surface->gameObject()->AddComponent<SpriteRenderer>();
    ink->sprite = surface->resultSprite();
    ink->sortingOrder = 2;
    bar->_objectForPaint = surface;
    // The pen starts at the left end of the path, x = -3.6, with the whole bar still to be drawn.
    SpriteRenderer* pen = WorldSprite("Pen", root->transform(), {-kBarHalfWidth, y, 0}, {0.9f, 0.9f},
                                      Vesmer::GameUI::Rounded::Sun, 45, 3);
    WorldSprite("Tip", pen->transform(), {0, 0, 0}, {0.4f, 0.4f}, Color::white(), 20, 4);
    bar->_pen = pen->transform();

    // The title and the policy panel, drawn by the bar's camera above its sprites.
    Canvas* canvas = Vesmer::GameUI::UiBuilder::CameraCanvas("Canvas", root->transform(), camera);
    canvas->sortingOrder = 10;
    canvas->gameObject()->AddComponent<Zarn::View::DontChangeCanvasCamera>();  // drawn over the first stage
    using namespace Vesmer::GameUI::Rounded;
    Image* badge = Panel("Badge", canvas->transform(), Color::white(), {0, 380}, {640, 640}, 120);
    // The stripe centres fall at x = -180, -60, 60 and 180. With a width of 90 this leaves gaps of
    // 30 and keeps the group centred on the badge.
    for (int i = 0; i < 4; ++i) {
        const Color colors[] = {Berry, Sun, Leaf, Sky};
        Panel("Stripe" + std::to_string(i), badge->transform(), colors[i], {-180.0f + 120.0f * i, 60}, {90, 300}, 45);
    }
    Label("Name", badge->transform(), "LINE COLOR", 88, {0, -200}, {600, 140}, Ink, true);
    Label("Loading", canvas->transform(), "Loading...", 52, {0, -560}, {600, 90}, Ink, true);
    BuildPolicyPanel(bar, canvas->transform());
}

void BuildMain() {
    // The resume advert and the start-up screen that sets its placement.
    GameObject* resumeGo = GameObject::Create("ShowAdOnAppResume");
    auto* resume = resumeGo->AddComponent<Korvalen::AdsMediation::ShowAdOnAppResume>();
    // The resume component is created first because the start-up controller is handed a pointer to
    // it.
    GameObject::Create("MainController")->AddComponent<MainController>()->_appResume = resume;

    // The scene's camera: what finger input converts through until the first stage has its own.
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    // The bar's root plus its camera's local offset gives this same point, and the size is the
    // same too, so a finger position converts to the same world position as in the loading view.
    camGo->transform()->SetPosition(kBarOrigin + Vector3{0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    // With nothing cleared and an empty culling mask this camera adds nothing to the picture and
    // cannot wipe what another camera has drawn; it serves for coordinate conversion.
    camera->clearFlags = CameraClearFlags::Nothing;
    camera->cullingMask = 0;
    CameraResolutionAdaptDevices::FitWholeView(camera);

    BuildLoadingBar();
    GameObject::Create("FuncHelper")->AddComponent<FuncHelper>();

    // The persistent services.
    if (auto prefab = Resources::Load<Prefab>("FirebaseManager")) Instantiate(*prefab);
    auto* remote = GameObject::Create("FirebaseRemoteConfigHelper")->AddComponent<FirebaseRemoteConfigHelper>();
    remote->_cacheConfig = FirebaseRemoteConfigHelper::CacheSetting::Yes;
    auto* attribution =
        GameObject::Create("AppsFlyerWrapper")->AddComponent<Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper>();
    attribution->initializeAutomatically = false;  // the start-up starts it in its turn
    attribution->devKey = Sdk::AttributionSim::settings().devKey;
    attribution->appID = Sdk::AttributionSim::settings().appId;
    GameObject* placement = GameObject::Create("RemoteConfigAdsPlacement");
    placement->AddComponent<RemoteConfigAdsPlacement>();
    Object::DontDestroyOnLoad(placement);
    GameObject* cover = nullptr;
    if (auto prefab = Resources::Load<Prefab>("BannerCover")) cover = Instantiate(*prefab);
    // The cover must exist even when its prefab cannot be loaded, so a plain object takes its
    // place.
    if (!cover) cover = GameObject::Create("BannerCover");
    // The prefab may already carry the controller on itself or on a child, inactive ones included.
    // Testing first avoids a second controller, while the plain fallback object gets one here.
    if (!cover->GetComponentInChildren<BannerCoverController>(true)) cover->AddComponent<BannerCoverController>();
    Object::DontDestroyOnLoad(cover);
    GameObject::Create("HandleAdsManagerMessage")->AddComponent<HandleAdsManagerMessage>();
    GameObject::Create("CheckNoInternet")->AddComponent<CheckNoInternet>();
    GameObject::Create("PreloadSkeletonData")->AddComponent<PreloadSkeletonData>();
    GameObject::Create("KeepAlive")->AddComponent<KeepAlive>();
    GameObject* dispatcher = GameObject::Create("MainThreadDispatcher");
    dispatcher->AddComponent<MainThreadDispatcher>();
    Object::DontDestroyOnLoad(dispatcher);
}

}  // namespace

// Has to run before the main scene is loaded by name. It stores the builder; the objects of the
// main scene come into being when BuildMain is called.
void MainScene::Register() {
    SceneManager::RegisterScene(MainController::MAIN_SCENE_NAME, &BuildMain);
    LoadingController::Register();
    CheckNoInternetController::Register();
    // The bar is looked up on every call, so the answer follows its lifetime: null when no bar is
    // running, otherwise a pointer into the bar itself. Callers must test it and must not keep it
    // beyond the bar's life.
    GameplayHooks::mainLoadingOnComplete = []() -> Action<>* {
        MainLoading* bar = MainLoading::TryGetInstance();
        return bar ? &bar->onComplete : nullptr;
    };
}
