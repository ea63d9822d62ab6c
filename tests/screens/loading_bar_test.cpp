// The start-up loading bar: its advance per painted frame, the completion after "GameLoaded"
// and the first-run policy panel.
#include <string>
#include <vector>

#include "framework/core/GameEvent.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObjectResource.h"
#include "platform/firebase_sdk.h"
#include "platform/render/Camera.h"
#include "screens/MainLoading.h"
#include "screens/PolicyController.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using Zarn::View::Manager;

namespace {

// Builds a bar by hand instead of launching the game, so that each test picks the target value and
// steps the frames itself. The stored policy key and the remote show_policy value are set before
// MakeBar, because together they decide whether the panel interrupts the run.
class LoadingBarTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Zarn::View::RegisterManagerObjectResource();
        FirebaseManager::RegisterPrefab();
    }
    // No frame runs in here, so the camera, target and panel are in place before the first one.
    // The panel starts inactive, so finding it active later means that the bar opened it.
    MainLoading* MakeBar(float target) {
        GameObject* go = GameObject::Create("MainLoading");
        camera = GameObject::Create("Cam", go->transform())->AddComponent<Camera>();
        bar = go->AddComponent<MainLoading>();
        bar->_mainCam = camera;
        bar->_targetLoadingValue = target;
        bar->_policy = GameObject::Create("Policy", go->transform());
        bar->_policy->SetActive(false);
        return bar.get();
    }
    // Frames until the progress stops changing or the bar is full; counts those that moved it.
    int PaintedFramesUntil(float progress) {
        int painted = 0;
        // The cap of 5000 frames ends the loop when the bar stands still; the count is then wrong
        // and the test fails instead of hanging.
        for (int i = 0; i < 5000 && bar->Progress() < progress; ++i) {
            const float before = bar->Progress();
            Frames(1);
            if (bar->Progress() != before) ++painted;
        }
        return painted;
    }
    void RemoteServes(std::vector<std::pair<std::string, std::string>> values) {
        // The values go in before the manager and the helper are created, and the wait lets the
        // fetch settle, so a bar made afterwards meets a finished remote config.
        Sdk::FirebaseSim::settings().remoteValues = std::move(values);
        FirebaseManager::instance();
        GameObject::Create("Remote")->AddComponent<FirebaseRemoteConfigHelper>();
        ASSERT_TRUE(RunUntil([] { return FirebaseRemoteConfigHelper::initSuccess.HasValue(); }));
    }
    // Reads as empty once the bar is destroyed; the completion test waits for that.
    Ref<MainLoading> bar;
    Ref<Camera> camera;
};

TEST_F(LoadingBarTest, WithNoHoldBackTheBarIsFullAfter201PaintedFrames) {
    PlayerPrefs::SetInt(PolicyController::ACCEPT_POLICY, 1);
    MakeBar(1.0f);
    // 201 frames for 1.0 here and 61 frames for 0.3 in the next test both fit a step of about
    // 0.005 a frame.
    EXPECT_EQ(PaintedFramesUntil(1.0f), 201);
    Frames(1);
    EXPECT_TRUE(bar->LoadBarCompleted());
    EXPECT_EQ(camera->depth, 100.0f);
    EXPECT_EQ(Manager::SceneFadeDuration(), 0.0f);
}

TEST_F(LoadingBarTest, BelowTheTargetFastThenItCreeps) {
    PlayerPrefs::SetInt(PolicyController::ACCEPT_POLICY, 1);
    MakeBar(0.3f);
    EXPECT_EQ(PaintedFramesUntil(0.3f), 61);
    const float passed = bar->Progress();
    Frames(100);
    // Past the target the step drops to 0.0002, so 100 frames add 0.02.
    EXPECT_NEAR(bar->Progress() - passed, 100 * 0.0002f, 1e-5f);
    EXPECT_FALSE(bar->LoadBarCompleted());
}

TEST_F(LoadingBarTest, GameLoadedBeforeTheBarIsFullIsRememberedAndCompletesOnce) {
    PlayerPrefs::SetInt(PolicyController::ACCEPT_POLICY, 1);
    MakeBar(1.0f);
    int completions = 0;
    float depthDuringCompletion = -1, fadeDuringCompletion = -1;
    bar->onComplete += [&] {
        ++completions;
        // Sampled inside the callback because both values change back afterwards: the depth goes
        // from 100 to 0 and the fade from 0 to 0.15.
        depthDuringCompletion = camera->depth;
        fadeDuringCompletion = Manager::SceneFadeDuration();
    };
    Frames(20);
    // After 20 frames the bar is only about a tenth full, so the event has to be remembered until
    // the rest is painted.
    GameEvent::Trigger(GameEvent::GameLoaded);
    PaintedFramesUntil(1.0f);
    Frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(depthDuringCompletion, 100.0f);
    EXPECT_EQ(fadeDuringCompletion, 0.0f);
    EXPECT_EQ(camera->depth, 0.0f);
    EXPECT_EQ(Manager::SceneFadeDuration(), 0.15f);
    EXPECT_TRUE(RunUntil([&] { return !bar; }, 10));  // 0.1 s later it is gone
    EXPECT_EQ(completions, 1);
}

TEST_F(LoadingBarTest, WithoutGameLoadedTheBarStaysFullAndCovering) {
    PlayerPrefs::SetInt(PolicyController::ACCEPT_POLICY, 1);
    MakeBar(1.0f);
    bool completed = false;
    bar->onComplete += [&] { completed = true; };
    // About twice the 201 frames the bar needs, so it has been full for a long while when the
    // checks run.
    Frames(400);
    EXPECT_TRUE(bar->LoadBarCompleted());
    EXPECT_FALSE(completed);
    EXPECT_EQ(camera->depth, 100.0f);
}

TEST_F(LoadingBarTest, PolicyPanelHaltsTheBarUntilAccepted) {
    RemoteServes({{"show_policy", "true"}});
    MakeBar(0.3f);
    Frames(178);  // just under 3 s of game time
    EXPECT_FALSE(bar->_policy->activeSelf());
    // Makes 182 frames in all, just past the 3 s mark at 60 frames a second.
    Frames(4);
    ASSERT_TRUE(bar->_policy->activeSelf());
    const float halted = bar->Progress();
    Frames(60);
    EXPECT_EQ(bar->Progress(), halted);
    bar->urlPolicy = "https://example.com/privacy-policy";
    bar->OpenPolicy();
    bar->AcceptPolicy();
    EXPECT_EQ(PlayerPrefs::GetInt(PolicyController::ACCEPT_POLICY, 0), 1);
    EXPECT_FALSE(bar->_policy->activeSelf());
    Frames(2);
    EXPECT_GT(bar->Progress(), halted);
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://example.com/privacy-policy"});
    bool accepted = false;
    for (const auto& e : Sdk::FirebaseSim::events()) accepted |= e.name == "Policy_Btn_Accept_Tap";
    EXPECT_TRUE(accepted);
}

// The accepted member is both the starting state of the policy key and the value expected at the
// end, so showing the panel must not count as accepting it.
struct PolicyCase {
    const char* name;
    int accepted;
    const char* showPolicy;
    bool panel;
};

class PolicyCases : public LoadingBarTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyCases, ThePanelOnlyOnAnUnacceptedLaunchThatRemoteAsksFor) {
    const PolicyCase& c = GetParam();
    RemoteServes({{"show_policy", c.showPolicy}});
    // An unaccepted case leaves the key absent, as on a first run, instead of storing 0.
    if (c.accepted) PlayerPrefs::SetInt(PolicyController::ACCEPT_POLICY, 1);
    log.Clear();
    // The low target keeps an unhalted bar moving for the whole test: it passes 0.3 after 61
    // frames and creeps to about 0.34 by frame 240. With a target of 1.0 it would be full by then
    // and stand still, which would look like a halt.
    MakeBar(0.3f);
    Frames(240);
    EXPECT_EQ(bar->_policy->activeSelf(), c.panel);
    // The bar halts exactly while the panel asks.
    const float progress = bar->Progress();
    Frames(30);
    EXPECT_EQ(bar->Progress() == progress, c.panel) << progress;
    EXPECT_EQ(PlayerPrefs::GetInt(PolicyController::ACCEPT_POLICY, 0), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(LoadingBar, PolicyCases,
                         ::testing::Values(PolicyCase{"AcceptedBefore", 1, "true", false},
                                           PolicyCase{"RemoteSaysNo", 0, "false", false},
                                           PolicyCase{"RemoteSaysYes", 0, "true", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
