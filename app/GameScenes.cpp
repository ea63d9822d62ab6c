#include "app/GameScenes.h"

#include "ads/AdsManager.h"
#include "ads/BannerCoverController.h"
#include "ads/RemoteConfigAdsPlacement.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "ads/booster/AdsBoosterRevenue.h"
#include "ads/consent/ButtonShowConsentForm.h"
#include "ads/max/MAXAdsWrapper.h"
#include "ads/reporting/HandleMAXMessage.h"
#include "app/autoplay/AutoPlayer.h"
#include "framework/core/widgets/UiBuilder.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObjectResource.h"
#include "framework/screens/utils/Screen.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "gameplay/gamescreen/GameplayScreen.h"
#include "gameplay/lines/FuncHelper.h"
#include "gameplay/lines/PencilColorPrefabs.h"
#include "gameplay/stages/StageResources.h"
#include "platform/engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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

// The home overlay inside the gameplay screen: a tap outside the UI starts the stage.
GameplayHome BuildHome(Transform* ui, GameObject* holdToDraw) {
    const Vector2 bottom{0.5f, 0.0f}, centre{0.5f, 0.5f};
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
    home->_holdToDraw = holdToDraw;
    homeGo->SetActive(false);
    return {home, tapToPlay, {shop, homeSettings}};
}

void BuildGameplay() { BuildGameplayScreen({&BuildHome, &FlowScreens::AllShopItems}); }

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
