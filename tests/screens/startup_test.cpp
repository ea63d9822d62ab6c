// The launch from the first scene "Main" to the first stage, on the headless clock: ticks of
// 0.1 s of real time are 6 frames, so each wait's length is counted in ticks from the frames
// of the start-up's log lines.
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/ShowAdOnAppResumeBase.h"
#include "ads/booster/AdsBoosterRevenue.h"
#include "ads/max/MAXAdsWrapper.h"
#include "app/GameScenes.h"
#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObject.h"
#include "framework/screens/SceneAnimation.h"
#include "gameplay/gamescreen/GameplayController.h"
#include "platform/firebase_sdk.h"
#include "platform/mediation_sdk.h"
#include "screens/CheckNoInternet.h"
#include "screens/MainController.h"
#include "screens/MainLoading.h"
#include "screens/SettingController.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "services/User.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestAdsNetworkHelper.h"

using namespace Engine;
using Tollvik::AdsManager::AdsBoosterRevenue;
using Zarn::View::Manager;

namespace {

constexpr int kTickFrames = 6;

// Runs the real launch and keeps every log line with the frame it appeared in. The tests measure
// the start-up through those lines, so changing the text of a log message in the launch code
// breaks them.
class StartupTest : public EngineTesting::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TestAdsNetworkHelper::Install();
        // Subscribed before Launch(), so the first lines of the start-up are recorded too.
        m_Sub = Application::logMessageReceived.Add([this](const std::string& text, const std::string&, LogType) {
            lines.push_back({text, Time::frameCount()});
        });
    }
    void TearDown() override {
        // The handler writes into this fixture, so it is removed before the fixture goes away.
        Application::logMessageReceived.Remove(m_Sub);
        EngineTest::TearDown();
    }
    void Launch(int openCount, std::vector<std::pair<std::string, std::string>> remote = {}) {
        // Remote values and the open count must be in place before the launch starts, because the
        // start-up reads them on its way.
        Sdk::FirebaseSim::settings().remoteValues = std::move(remote);
        // With 0 the key stays unset, which is what a first launch looks like. The launch raises
        // the count itself: unset becomes 1, and 1 becomes 2.
        if (openCount > 0) PlayerPrefs::SetInt(MainController::PREF_OPEN_COUNT, openCount);
        App::GameOptions options;
        // Level 0 leaves the choice to the stored stage; the first test stores 7 and gets stage 7.
        options.level = 0;
        App::RegisterGame(options);
        App::Launch(options);
    }
    // The frame of the first log line holding `text`, or -1.
    int FrameOf(const std::string& text) const {
        // Matches part of a line and takes the earliest, so a text that occurs in several messages
        // gives the frame of the first one.
        for (const auto& l : lines)
            if (l.text.find(text) != std::string::npos) return l.frame;
        return -1;
    }
    // Whole ticks between two lines `extraFrames` apart besides the ticks; -1 when not whole.
    int TicksBetween(const std::string& from, const std::string& to, int extraFrames) const {
        const int a = FrameOf(from), b = FrameOf(to);
        if (a < 0 || b < 0) return -2;
        const int frames = b - a - extraFrames;
        return frames % kTickFrames == 0 ? frames / kTickFrames : -1;
    }
    static bool StageShown() {
        // Polled from the first frames of the launch, when the manager may not exist yet, so that
        // is checked before the top controller is asked for.
        auto* game = dynamic_cast<GameplayController*>(Manager::IsInitialized() ? Manager::TopController() : nullptr);
        // The controller on top is not enough: the stage counts as shown once its list of
        // behaviors has been filled.
        return game && !game->LinkCmBehavior().cmBehaviors.empty();
    }
    struct Line {
        std::string text;
        int frame;
    };
    std::vector<Line> lines;

private:
    SubscriptionId m_Sub = 0;
};

TEST_F(StartupTest, FirstLaunchShowsNoAdvertAndStartsTheStoredStageOnceTheBarIsFull) {
    User::SetStageId(7);
    Launch(0);
    int fullAt = -1;
    ASSERT_TRUE(RunUntil([&] {
        // The bar may not exist yet or may be gone already, so it is looked up on each poll. Only
        // the first full frame is kept.
        if (fullAt < 0 && MainLoading::TryGetInstance() && MainLoading::TryGetInstance()->LoadBarCompleted())
            fullAt = Time::frameCount();
        return StageShown();
    }));
    EXPECT_EQ(PlayerPrefs::GetInt(MainController::PREF_OPEN_COUNT, 0), 1);
    // Nothing is preloaded on a first launch, which is why the wait below takes no frames.
    EXPECT_EQ(FrameOf("Preload Ads"), -1);
    EXPECT_NE(FrameOf("Open Ad Not Ready to show"), -1);
    // No advert to wait for: the wait passes at once.
    EXPECT_EQ(FrameOf("Finish Wait For Open Ad"), FrameOf("Finish ATT"));
    // The hand-over polls the bar once a frame.
    EXPECT_GE(FrameOf("Go To Next Scene"), fullAt);
    // One frame of slack, since the poll may run before the bar in the frame that fills it.
    EXPECT_LE(FrameOf("Go To Next Scene"), fullAt + 1);
    EXPECT_EQ(dynamic_cast<GameplayController*>(Manager::TopController())->Scene_Data().stageId, 7);
}

TEST_F(StartupTest, AnalyticsThatNeverAnswersIsWaitedFor31Ticks) {
    // A latency of a million seconds stands for an answer that does not come within the test.
    Sdk::FirebaseSim::settings().dependencyLatency = 1e6;
    Launch(0);
    ASSERT_TRUE(RunUntil([&] { return FrameOf("Go To Next Scene") >= 0; }, 1200));
    // Init, one tick, the launch count's frame, then the analytics ticks.
    EXPECT_EQ(TicksBetween("Init AdsManager", "Finish Firebaase", kTickFrames + 1), 31);
    EXPECT_EQ(FrameOf("Finish ATT"), FrameOf("Finish Firebaase") + 1);
}

// The outcome comes after the budget is spent and "Main" has gone with the first stage: the
// screen's event and view are still sent.
TEST_F(StartupTest, ALateAnalyticsOutcomeStillSendsTheMainScreensEvents) {
    Sdk::FirebaseSim::settings().dependencyLatency = 30.0;
    Launch(0);
    // The limit of 25 s lies below the latency of 30 s, so the stage has to appear while the
    // outcome is still open. The two checks that follow confirm this before the late answer is
    // awaited.
    ASSERT_TRUE(RunUntil(&StageShown, 60 * 25));
    ASSERT_FALSE(SceneManager::GetSceneByName(MainController::MAIN_SCENE_NAME).isLoaded());
    ASSERT_FALSE(FirebaseManager::firebaseReady.HasValue());
    ASSERT_TRUE(RunUntil([] { return FirebaseManager::firebaseReady.HasValue(); }, 60 * 30));
    Frames(2);
    int shows = 0, views = 0;
    for (const auto& e : Sdk::FirebaseSim::events()) {
        shows += e.name == "Main_Show";
        // The screen name is read as a string only for the parameter of that name, as std::get
        // throws when the value holds another type.
        if (e.name == Sdk::FirebaseAnalytics::EventScreenView)
            for (const auto& p : e.parameters)
                views +=
                    p.name == Sdk::FirebaseAnalytics::ParameterScreenName && std::get<std::string>(p.value) == "Main";
    }
    // Exactly one of each: a late answer must neither lose the events nor send them twice.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(views, 1);
}

// A reminder goes at hour:minute today, or tomorrow when today's lies less than 3 hours ahead.
TEST_F(StartupTest, RemindTimeIsTodayUnlessWithinThreeHoursOrPast) {
    std::tm morning{};
    morning.tm_year = 2026 - 1900;
    // Months in std::tm count from 0 and years from 1900, while the DateTime checked below counts
    // May as 5. The -1 for daylight saving lets mktime work it out for the local zone.
    morning.tm_mon = 4;  // 15 May, 10:00 local time
    morning.tm_mday = 15;
    morning.tm_hour = 10;
    morning.tm_isdst = -1;
    const auto now = std::chrono::system_clock::from_time_t(std::mktime(&morning));
    struct Case {
        int hour, minute;
        int day;  // expected day of May
        bool tomorrow;
    };
    // From 10:00 the limit is 13:00. Exactly three hours ahead still counts as today, 12:59 is a
    // minute short and moves to the 16th, and so do 9:00, already past, and 10:00, which is now.
    for (const Case c : {Case{13, 30, 15, false}, Case{13, 0, 15, false}, Case{12, 59, 16, true}, Case{9, 0, 16, true},
                         Case{10, 0, 16, true}, Case{23, 45, 15, false}}) {
        // Without this the line logged for one case would still be found in the next.
        log.Clear();
        const DateTime at = MainController::GetRemindTime(c.hour, c.minute, now);
        EXPECT_EQ(at.day, c.day) << c.hour << ":" << c.minute;
        EXPECT_EQ(at.month, 5);
        EXPECT_EQ(at.hour, c.hour);
        EXPECT_EQ(at.minute, c.minute);
        EXPECT_EQ(at.second, 0);
        EXPECT_EQ(log.Contains("Time too close or too late to notify, scheduled to tomorrow"), c.tomorrow)
            << c.hour << ":" << c.minute;
    }
}

TEST_F(StartupTest, ReadyAnalyticsEndsItsWaitEarly) {
    Launch(0);
    ASSERT_TRUE(RunUntil([&] { return FrameOf("Go To Next Scene") >= 0; }, 1200));
    const int ticks = TicksBetween("Init AdsManager", "Finish Firebaase", kTickFrames + 1);
    // Often ready before the wait begins (the consent start-up takes its time): no tick at all.
    EXPECT_GE(ticks, 0);
    EXPECT_LT(ticks, 31);
    // The screen's event goes out before the wait ends when the analytics answer in time; compare
    // the late outcome above.
    EXPECT_LT(FrameOf("Main_Show"), FrameOf("Finish Firebaase"));
}

TEST_F(StartupTest, ALaunchAdvertThatNeverLoadsIsWaitedFor100Ticks) {
    TestAdsNetworkHelper::script.appOpenFill = false;
    TestAdsNetworkHelper::script.appOpenAnswer = TestAdsWhen::Never;
    // An open count of 1 makes this the second launch, the first one that asks for an advert.
    Launch(1);
    ASSERT_TRUE(RunUntil([&] { return FrameOf("Go To Next Scene") >= 0; }, 1500));
    EXPECT_NE(FrameOf("Preload Ads"), -1);
    // 100 ticks are the whole budget of 10 s, and the launch goes on without the advert.
    EXPECT_EQ(TicksBetween("Finish ATT", "Finish Wait For Open Ad", 0), 100);
    EXPECT_NE(FrameOf("Open Ad Not Ready to show"), -1);
    EXPECT_EQ(PlayerPrefs::GetInt(MainController::PREF_OPEN_COUNT, 0), 2);
    EXPECT_TRUE(RunUntil(&StageShown));
}

// A second launch on the mediation SDK: the launch advert's format loads after `latency` s.
class LaunchAdvertTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        auto& account = Sdk::MediationAccount::Current();
        account.sdkKey = "test-key";
        account.bannerUnit = "00000000000000b1";
        account.interstitialUnit = "00000000000000a1";
        account.rewardedUnit = "00000000000000c1";
        account.appOpenUnit = "00000000000000d1";
    }
    // Null once the "Main" scene has been unloaded.
    static MainController* Main() { return GameObject::FindObjectOfType<MainController>(); }
    // The default of 1800 frames is 30 s, room for the 10 s advert budget and for the adverts
    // shown in these tests.
    bool HandedOver(int maxFrames = 60 * 30) {
        return RunUntil([&] { return FrameOf("Go To Next Scene") >= 0; }, maxFrames);
    }
};

TEST_F(LaunchAdvertTest, AnAppOpenAdvertLoadedAfterTwoSecondsShowsAndTheStageWaitsForItsClose) {
    Sdk::MediationSim::settings().appOpen.loadLatency = 2.0;
    Sdk::MediationSim::settings().appOpen.showSeconds = 3.0;
    Launch(1, {{"open_ad_type", "1"}});
    ASSERT_TRUE(HandedOver());
    // The text has to match the logged line exactly, including the missing space before "Time".
    EXPECT_NE(FrameOf("Show Open Ad, Loaded Status: TrueTime: "), -1);
    EXPECT_EQ(FrameOf("Open Ad Not Ready to show"), -1);
    // About 2 s of the 10 s budget, far from its end.
    const int ticks = TicksBetween("Finish ATT", "Finish Wait For Open Ad", 0);
    EXPECT_GT(ticks, 0);
    // 30 ticks are 3 s, so the wait ended because the advert had loaded and not because time ran
    // out.
    EXPECT_LT(ticks, 30);
    // The advert stays up 3 s; the stage waits for its hidden event.
    EXPECT_GE(FrameOf("Go To Next Scene") - FrameOf("Show Open Ad"), 3 * 60);
    EXPECT_LT(FrameOf("Close Open Ad"), FrameOf("Go To Next Scene"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Korvalen::AdsMediation::ShowAdOnAppResumeBase::overrideShowAdOnResume);
    EXPECT_TRUE(RunUntil(&StageShown));
}

TEST_F(LaunchAdvertTest, OpenAdType2ShowsAnInterstitialAndWaitsForItsClose) {
    Sdk::MediationSim::settings().interstitial.loadLatency = 1.0;
    Sdk::MediationSim::settings().interstitial.showSeconds = 2.0;
    // The type is read before this launch's fetch ends: from the cache of the last launch.
    PlayerPrefs::SetString("REMOTE_CONFIG_CACHE",
                           R"({"configData":{"open_ad_type":{"Key":"open_ad_type","Data":"2"}}})");
    Launch(1);
    ASSERT_TRUE(HandedOver());
    EXPECT_NE(FrameOf("Show Inter As Open Ad, Loaded Status: True"), -1);
    // The two formats exclude each other: type 2 must not show an app-open advert as well.
    EXPECT_EQ(FrameOf("Show Open Ad"), -1);
    EXPECT_GE(FrameOf("Go To Next Scene") - FrameOf("Show Inter As Open Ad"), 2 * 60);
    EXPECT_TRUE(RunUntil(&StageShown));
}

TEST_F(LaunchAdvertTest, AnAppOpenAdvertThatFailsToDisplayEndsTheLaunchAdvert) {
    Sdk::MediationSim::settings().appOpen.loadLatency = 0.5;
    // The advert loads, but its display fails, so no hidden event follows. The failure itself has
    // to end the wait, or the launch would stay on the first screen.
    Sdk::MediationSim::settings().appOpen.displayFailure = 1;
    Launch(1);
    ASSERT_TRUE(HandedOver());
    EXPECT_NE(FrameOf("Show Open Ad, Loaded Status: True"), -1);
    EXPECT_EQ(FrameOf("Close Open Ad"), -1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(RunUntil(&StageShown));
}

TEST_F(LaunchAdvertTest, TheHiddenEventFromTheSdkThreadIsAppliedOnTheMainThread) {
    Sdk::MediationSim::settings().appOpen.loadLatency = 0.5;
    // Long enough that the simulation does not hide the advert by itself; the event below is the
    // one that counts.
    Sdk::MediationSim::settings().appOpen.showSeconds = 60.0;
    Launch(1);
    ASSERT_TRUE(RunUntil([&] { return FrameOf("Show Open Ad") >= 0; }, 60 * 20));
    Frames(5);
    MainController* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_FALSE(main->OpenAdCompleted());
    // A marker value: it stays at 0.5 until the handler runs and sets it back to 1.
    Time::SetTimeScale(0.5f);
    std::thread sdk([] {
        Korvalen::AdsMediation::MAXWrapper::MAXAdsWrapper::onAOAdHiddenEvent(AdPlacement::Common_AppOpen,
                                                                             Sdk::MaxAdInfo{});
    });
    // After the join the event has certainly been raised, so the unchanged state below means that
    // it is waiting for the main thread and not that it is late.
    sdk.join();
    EXPECT_FALSE(main->OpenAdCompleted());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // One frame is enough for the main thread to pick the event up.
    Frames(1);
    EXPECT_TRUE(main->OpenAdCompleted());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(HandedOver(600));
}

TEST_F(StartupTest, RemoteSettingsThatArriveAfterTheStageStartedStillApply) {
    Sdk::FirebaseSim::settings().fetchLatency = 30.0;
    // The watchdog starts off and the remote value turns it on.
    Launch(0, {{"time_between_inter_sec", "42"}, {"is_require_internet", "true"}});
    ASSERT_TRUE(RunUntil(&StageShown));
    // The value before any remote settings have been applied; the fetch ends 30 s after it starts,
    // well after the stage is up.
    EXPECT_EQ(AdsManager::TIME_BETWEEN_ADS, 15.0f);
    EXPECT_FALSE(CheckNoInternet::rmcfRequireInternet);
    ASSERT_TRUE(RunUntil([] { return AdsManager::TIME_BETWEEN_ADS == 42.0f; }, 60 * 40));
    EXPECT_TRUE(CheckNoInternet::rmcfRequireInternet);
}

TEST_F(StartupTest, AFailedFetchAppliesTheShippedDefaults) {
    Sdk::FirebaseSim::settings().fetchFailure = Sdk::FetchFailure::FirebaseError;
    // Both values differ from the shipped defaults, 30 and true, so the checks below show that the
    // defaults were applied and not these. 30 also differs from the 15 that holds before the fetch
    // settles.
    Launch(0, {{"time_between_inter_sec", "42"}, {"is_require_internet", "false"}});
    ASSERT_TRUE(RunUntil([] { return CheckNoInternet::rmcfRequireInternet; }, 600));
    EXPECT_EQ(AdsManager::TIME_BETWEEN_ADS, 30.0f);
}

TEST_F(LaunchAdvertTest, EnableGdprOffSkipsTheConsentStartUp) {
    // Taken from the cache of an earlier launch, since the switch is needed before this launch's
    // fetch has ended.
    PlayerPrefs::SetString("REMOTE_CONFIG_CACHE",
                           R"({"configData":{"enable_gdpr":{"Key":"enable_gdpr","Data":"false"}}})");
    Launch(0);
    ASSERT_TRUE(HandedOver());
    EXPECT_EQ(FrameOf("Plugin: isGdpr:"), -1);
    // Skipping the consent step must not skip the ads manager that normally starts after it.
    EXPECT_TRUE(AdsManager::Initialized());
    EXPECT_TRUE(RunUntil(&StageShown));
}

TEST_F(LaunchAdvertTest, EnableGdprOnRunsTheConsentStartUpBeforeTheAdsManager) {
    // Nothing is cached and no remote value is given, so this is the behavior by default.
    Launch(0);
    ASSERT_TRUE(HandedOver());
    EXPECT_NE(FrameOf("Plugin: isGdpr:"), -1);
    // Both may fall in the same frame, hence not strictly earlier.
    EXPECT_LE(FrameOf("Plugin: isGdpr:"), FrameOf("Init AdsManager"));
}

TEST_F(StartupTest, TheSettingsScreenOpensDuringTheFirstStage) {
    Launch(0);
    ASSERT_TRUE(RunUntil(&StageShown));
    Frames(60);
    // On level 1 the client's chat bubble may be above the stage.
    GameObject::FindObjectOfType<GameplayController>()->OnClickSetting();
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<SettingController*>(Manager::TopController()) != nullptr; }));
    Frames(40);
    Transform* panel = Manager::TopController()->Animation->transform();
    EXPECT_EQ(panel->localScale().x, 1.0f);
    EXPECT_TRUE(Manager::TopController()->Canvas()->enabled());
    // The canvas has to be drawn by the manager's UI camera, also when the screen is opened from a
    // running stage.
    EXPECT_EQ(Manager::TopController()->Canvas()->worldCamera.get(), Manager::Object()->UICamera());
}

// The booster's remote settings, applied once the fetch has settled.
struct BoosterCase {
    const char* name;
    const char* config;
    bool active;
    float timeBetweenLoadAd;
    int numberInter;
    const char* error;  // part of the logged error, "" for none
};

// Needs no launch: the remote config is fetched by itself and the function that applies the
// booster's settings is called directly.
class BoosterSettings : public EngineTesting::EngineTest, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterSettings, AppliedInOrderUpToABadMember) {
    const BoosterCase& c = GetParam();
    Sdk::FirebaseSim::settings().remoteValues = {{"ads_booster_config", c.config}};
    FirebaseManager::RegisterPrefab();
    FirebaseManager::instance();
    GameObject::Create("Remote")->AddComponent<FirebaseRemoteConfigHelper>();
    // The settings are read from the fetched values, so the fetch must have settled before they
    // are applied.
    ASSERT_TRUE(RunUntil([] { return FirebaseRemoteConfigHelper::initSuccess.HasValue(); }));
    AdsBoosterRevenue* booster = AdsBoosterRevenue::Instance();
    // Init() first, so that the booster holds its own defaults, 5 s and 5 interstitials, for the
    // config to change.
    booster->Init();
    // Bad text from the remote side must end in a logged error and not in an exception, which
    // would stop the launch.
    ASSERT_NO_THROW(MainController::CheckShowOpenAds());
    EXPECT_EQ(booster->Active(), c.active);
    EXPECT_EQ(booster->timeBetweenLoadAd, c.timeBetweenLoadAd);
    ASSERT_NE(booster->FindBoosterConfig(Tollvik::AdsManager::AdType::Interstitial), nullptr);
    EXPECT_EQ(booster->FindBoosterConfig(Tollvik::AdsManager::AdType::Interstitial)->numberAdLoad, c.numberInter);
    if (*c.error)
        EXPECT_TRUE(log.Contains(LogType::Error, c.error));
    else
        EXPECT_FALSE(log.Contains(LogType::Error, "ads_booster_config"));
}

// Members apply one after another and the first bad one ends it. "Off" stops at active, so its 9
// is not taken and 5 stays. "WrongTypeMidway" has set the time to 7 when "three" stops it, so the
// count stays 5. "MissingActive" fails at the first member, so its 7 is not applied.
INSTANTIATE_TEST_SUITE_P(
    Startup, BoosterSettings,
    ::testing::Values(
        BoosterCase{"Empty", "", true, 5.0f, 5, ""},
        BoosterCase{"Off", R"({"active":false,"timeBetweenLoadAd":9})", false, 5.0f, 5, ""},
        BoosterCase{"AllMembers",
                    R"({"active":true,"timeBetweenLoadAd":7,"number_load_ads_inter":3,"number_load_ads_reward":2,)"
                    R"("eCPM_ratio_increase_inter":1.5,"eCPM_ratio_increase_reward":1.2})",
                    true, 7.0f, 3, ""},
        BoosterCase{"NotJson", "{active: yes", true, 5.0f, 5, "is not JSON"},
        BoosterCase{"WrongTypeMidway", R"({"active":true,"timeBetweenLoadAd":7,"number_load_ads_inter":"three"})", true,
                    7.0f, 5, "number_load_ads_inter"},
        BoosterCase{"MissingActive", R"({"timeBetweenLoadAd":7})", true, 5.0f, 5, "\"active\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
