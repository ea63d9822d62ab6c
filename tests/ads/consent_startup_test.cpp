// The consent start-up: its waits for the mediation SDK, the requirement read when the SDK
// reports, and the loading overlay routed to the main thread.
#include "ads/AdsManager.h"
#include "ads/consent/UmpHandler.h"
#include "framework/screens/Manager.h"
#include "platform/android/Device.h"
#include "tests/ads/MaxFixture.h"

namespace {

using Engine::Android::Answer;

class Runner : public Engine::Component {
public:
    bool done = false;
    void Start() override { StartCoroutine(Run()); }
    Engine::Routine Run() {
        co_await UmpHandler::CoInitUmp();
        done = true;
    }
};

class ConsentStartupTest : public MaxTest {
protected:
    Runner* runner = nullptr;
    void SetCanShowAds(Answer a) {
        auto p = Engine::Android::Device::profile();
        p.canShowAds = a;
        Engine::Android::Device::SetProfile(p);
    }
    void Run() {
        runner = Engine::GameObject::Create("Runner")->AddComponent<Runner>();
        ASSERT_TRUE(RunUntil([&] { return runner->done; }, 2000));
    }
};

struct WaitCase {
    const char* label;
    Answer canShowAds;
    int waits;
};

class ConsentWaitTest : public ConsentStartupTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ConsentWaitTest, WaitsItsBudgetForASilentSdk) {
    const WaitCase& c = GetParam();
    Sim::settings().initNeverAnswers = true;
    SetCanShowAds(c.canShowAds);
    Run();
    EXPECT_EQ(UmpHandler::lastSdkWaits, c.waits) << c.label;
    EXPECT_EQ(UmpHandler::lastRemoteConfigWaits, 0);  // a release build does not wait for it
    EXPECT_TRUE(AdsManager::Initialized());
    EXPECT_EQ(Sim::initializeCalls(), 1);
}

INSTANTIATE_TEST_SUITE_P(Consent, ConsentWaitTest,
                         ::testing::Values(WaitCase{"plugin allows adverts", Answer::Of(true), 201},
                                           WaitCase{"plugin refuses", Answer::Of(false), 500},
                                           WaitCase{"plugin fails", Answer::Throws("no plugin"), 500}));

TEST_F(ConsentStartupTest, EndsWhenTheSdkReportsAndLogsTheConsentState) {
    Sim::settings().initLatency = 0.5;
    Sim::settings().geography = Engine::Sdk::ConsentFlowUserGeography::Gdpr;
    SetCanShowAds(Answer::Of(false));
    Run();
    EXPECT_GT(UmpHandler::lastSdkWaits, 0);
    EXPECT_LT(UmpHandler::lastSdkWaits, 60);
    Frames(1);
    EXPECT_TRUE(log.Contains("Vantor: Consent status: NotRequired. MAX config Gdpr: Gdpr. Requirement status: NotRequired. CanRequestAds: False"));
    EXPECT_TRUE(log.Contains("Plugin: isGdpr:False. hasConsented: False"));
}

TEST_F(ConsentStartupTest, AnSdkThatReportedBeforeTheWaitIsNotWaitedFor) {
    AdsManager::Instance()->Initialize();
    auto* max = dynamic_cast<Adapter*>(AdsManager::Instance()->GetAdsNetworkHelper(CustomMediation::AD_NETWORK::AppLovinMAX));
    ASSERT_NE(max, nullptr);
    ASSERT_TRUE(RunUntil([&] { return max->initializeStatus == Adapter::InitializeStatus::Successful; }, 120));
    Run();
    EXPECT_EQ(UmpHandler::lastSdkWaits, 0);
}

// The SDK reports after the routine has given up: the consent manager is then made on the main
// thread, never on the SDK's (which runs its callbacks at the start of the frame).
TEST_F(ConsentStartupTest, ALateReportCreatesTheConsentManagerOnTheMainThread) {
    Sim::settings().initLatency = 12;
    SetCanShowAds(Answer::Of(true));
    Run();
    EXPECT_EQ(UmpHandler::lastSdkWaits, 201);
    EXPECT_FALSE(Korvalen::Ump::UMPManager::instance);
    bool existedBeforeDispatch = false;
    const uint64_t hook = Engine::Runtime::AddFrameHook(Engine::FramePhase::Physics, [&] {
        if (Korvalen::Ump::UMPManager::instance) existedBeforeDispatch = existedBeforeDispatch || !log.Contains("Vantor: Consent status");
    });
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Vantor: Consent status"); }, 1200));
    Engine::Runtime::RemoveFrameHook(hook);
    EXPECT_FALSE(existedBeforeDispatch);
    EXPECT_TRUE(Korvalen::Ump::UMPManager::instance);
}

TEST_F(ConsentStartupTest, ADevelopmentBuildWaitsForRemoteConfigurationFirst) {
    options.developmentBuild = true;
    SetUp();
    Sim::settings().initNeverAnswers = true;
    SetCanShowAds(Answer::Of(true));
    Run();
    // No remote configuration service in this world: its whole budget of 1000 waits.
    EXPECT_EQ(UmpHandler::lastRemoteConfigWaits, 1000);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("DeviceIdDebug"));
}

}  // namespace
