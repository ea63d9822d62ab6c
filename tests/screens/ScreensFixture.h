#pragma once
// The game as the runner builds it, with analytics up, for the screens above the gameplay:
// start a level, find the screens and their buttons, tap them where they are on screen, and
// read the analytics events in order.
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "app/GameScenes.h"
#include "framework/core/GameEvent.h"
#include "framework/core/MMEventManager.h"
#include "framework/screens/Controller.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObject.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/engine.h"
#include "platform/firebase_sdk.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/CheckNoInternet.h"
#include "screens/CheckNoInternetController.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "services/User.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestAdsNetworkHelper.h"

namespace ScreensTesting {

using namespace Engine;
using Zarn::View::Manager;

inline GameplayController* Gameplay() { return dynamic_cast<GameplayController*>(Manager::MainController()); }
inline std::string TopScene() { return Manager::TopController() ? Manager::TopController()->SceneName() : ""; }
template <class T>
T* Top() {
    return dynamic_cast<T*>(Manager::TopController());
}

// The active button of that name under `root` (the whole world when null).
inline Button* FindButton(const std::string& name, Transform* root = nullptr) {
    for (Button* b : GameObject::FindObjectsOfType<Button>())
        if (b->gameObject()->name() == name && (!root || b->transform()->IsChildOf(root))) return b;
    return nullptr;
}

// Counts the game events of one name for as long as it lives.
class GameEventCounter : public MMEventListener<GameEvent> {
public:
    explicit GameEventCounter(std::string name) : m_Name(std::move(name)) {
        MMEventManager::AddListener<GameEvent>(this);
    }
    ~GameEventCounter() override { MMEventManager::RemoveListener<GameEvent>(this); }
    GameEventCounter(const GameEventCounter&) = delete;
    GameEventCounter& operator=(const GameEventCounter&) = delete;
    void OnMMEvent(GameEvent e) override { count += e.name == m_Name; }
    int count = 0;

private:
    std::string m_Name;
};

class ScreensTest : public EngineTesting::EngineTest {
protected:
    void TearDown() override {
        CheckNoInternet::rmcfRequireInternet = false;
        EngineTesting::EngineTest::TearDown();
    }
    // The next rewarded advert ends with `outcome`.
    void RewardEnds(RewardResult::Type outcome) { TestAdsNetworkHelper::script.rewardOutcome = {outcome, ""}; }
    // Runs until no rewarded advert is showing.
    bool RewardDone() {
        return RunUntil([] { return !AdsManager::instance || !AdsManager::instance->ShowingRewardAd(); }, 1200);
    }
    // Analytics and remote configuration up (serving `remote`), then `level` on screen.
    void Start(int level, std::vector<std::pair<std::string, std::string>> remote = {}) {
        Sdk::FirebaseSim::settings().remoteValues = std::move(remote);
        App::GameOptions options;
        options.level = level;
        App::RegisterGame(options);
        TestAdsNetworkHelper::Install();
        FirebaseManager::instance();
        GameObject::Create("FirebaseRemoteConfigHelper")->AddComponent<FirebaseRemoteConfigHelper>();
        ASSERT_TRUE(RunUntil([] { return FirebaseRemoteConfigHelper::initSuccess.HasValue(); }));
        App::StartGame(options);
        ASSERT_TRUE(Shown(level));
    }
    bool Shown(int level, int frames = 600) {
        return RunUntil(
            [level] {
                GameplayController* g = Gameplay();
                return g && g->Scene_Data().stageId == level && !g->LinkCmBehavior().cmBehaviors.empty();
            },
            frames);
    }
    bool TopIs(const std::string& scene, int frames = 300) {
        return RunUntil([scene] { return TopScene() == scene; }, frames);
    }
    // The button's centre in screen pixels, through the UI camera.
    Vector2 ScreenPoint(Button* b) {
        Vector3 corners[4];
        static_cast<RectTransform*>(b->transform())->GetWorldCorners(corners);
        const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        Camera* cam = Manager::Object()->UICamera();
        const Vector3 p = cam->WorldToScreenPoint(centre);
        return {p.x, p.y};
    }
    // A finger tap on the button, as a player makes it.
    void TapButton(Button* b) {
        ASSERT_TRUE(b);
        Tap(ScreenPoint(b));
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : Sdk::FirebaseSim::events()) names.push_back(e.name);
        return names;
    }
    int EventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : Sdk::FirebaseSim::events()) n += e.name == name;
        return n;
    }
    std::optional<Sdk::LoggedEvent> Event(const std::string& name) {
        for (const auto& e : Sdk::FirebaseSim::events())
            if (e.name == name) return e;
        return std::nullopt;
    }
    static std::string Param(const Sdk::LoggedEvent& e, const std::string& name) {
        for (const auto& p : e.parameters)
            if (p.name == name) return std::get<std::string>(p.value);
        return "<none>";
    }
    // The connectivity watchdog of the first scene, switched on; the network follows Offline.
    CheckNoInternet* StartWatchdog() {
        GameObject* go = GameObject::Create("CheckNoInternet");
        Object::DontDestroyOnLoad(go);
        CheckNoInternet::rmcfRequireInternet = true;
        return go->AddComponent<CheckNoInternet>();
    }
    static void Offline(bool off) {
        Application::SetReachability(off ? NetworkReachability::NotReachable
                                         : NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    static bool NoInternetShown() { return TopScene() == CheckNoInternetController::CHECKNOINTERNET_SCENE_NAME; }
    // Nothing shields the screens any more and no show or hide ended that was never started.
    void ExpectUnlocked() {
        Frames(2);
        EXPECT_FALSE(Manager::IsAnyScreenInTransition());
        EXPECT_FALSE(Manager::IsActiveShield());
        EXPECT_FALSE(log.Contains(LogType::Assert, ""));
    }
    // The stage's chain reports completion; the win sequence runs to its level-complete path.
    void Win() {
        Gameplay()->LinkCmBehavior().onComplete();
        Frames(130);
    }
};

}  // namespace ScreensTesting
