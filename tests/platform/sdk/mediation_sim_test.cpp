// The simulated mediation SDK and the device profile: answers on the SDK thread, the profile's
// faults, the banner's reloads, and reading a profile file.
#include <atomic>
#include <fstream>

#include "platform/android/Device.h"
#include "platform/mediation_sdk.h"
#include "platform/sdk/AdvertCard.h"
#include "platform/sdk/DeviceProfile.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine::Sdk;

class MediationSimTest : public EngineTesting::EngineTest {
protected:
    std::vector<std::string> record;
    std::mutex mutex;
    std::atomic<bool> offMain{true};
    void Note(const std::string& what) {
        if (Engine::Runtime::IsMainThread()) offMain = false;
        std::lock_guard<std::mutex> lock(mutex);
        record.push_back(what);
    }
    std::vector<std::string> Record() {
        std::lock_guard<std::mutex> lock(mutex);
        return record;
    }
    void Listen() {
        MaxSdkCallbacks::Interstitial::OnAdLoadedEvent +=
            [this](const std::string&, const MaxAdInfo&) { Note("loaded"); };
        MaxSdkCallbacks::Interstitial::OnAdLoadFailedEvent +=
            [this](const std::string&, const MaxErrorInfo& e) { Note(std::string("load failed ") + ToString(e.Code)); };
        MaxSdkCallbacks::Interstitial::OnAdDisplayedEvent +=
            [this](const std::string&, const MaxAdInfo&) { Note("displayed"); };
        MaxSdkCallbacks::Interstitial::OnAdDisplayFailedEvent +=
            [this](const std::string&, const MaxErrorInfo&, const MaxAdInfo&) { Note("display failed"); };
        MaxSdkCallbacks::Interstitial::OnAdRevenuePaidEvent += [this](const std::string&, const MaxAdInfo& i) {
            Note("revenue " + std::to_string(i.Revenue).substr(0, 6));
        };
        MaxSdkCallbacks::Interstitial::OnAdHiddenEvent +=
            [this](const std::string&, const MaxAdInfo&) { Note("hidden"); };
    }
};

TEST_F(MediationSimTest, AnInterstitialLoadsShowsAndClosesOnTheSdkThread) {
    MediationSim::settings().interstitial.revenue = 0.0125;
    Listen();
    MaxSdk::LoadInterstitial("inter");
    // Loading only starts here; the answer needs frames to pass, so the ad cannot be ready yet.
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("inter"));
    ASSERT_TRUE(RunUntil([&] { return MaxSdk::IsInterstitialReady("inter"); }, 120));
    MaxSdk::ShowInterstitial("inter");
    // Showing uses the ad up at once, before it has closed; another showing needs another load.
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("inter"));
    // Waiting for the fourth entry lets the showing run to its end, so the order can be compared
    // in full.
    ASSERT_TRUE(RunUntil([&] { return Record().size() == 4; }, 400));
    EXPECT_EQ(Record(), (std::vector<std::string>{"loaded", "displayed", "revenue 0.0125", "hidden"}));
    EXPECT_TRUE(offMain);
}

// The three numbers are shares from 0 to 1. The cases use only the two ends, so each fault is
// either certain or absent and the expected record does not depend on chance.
struct FaultCase {
    const char* label;
    float fill, noAnswer, displayFailure;
    bool offline;
    std::vector<std::string> expected;
};

// Adds the parameter to the existing fixture, so Listen and Record serve these tests too.
class MediationFaultTest : public MediationSimTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MediationFaultTest, TheProfilesFaultsReachTheCallbacks) {
    const FaultCase& c = GetParam();
    // A reference into the simulation's shared settings; the faults have to be in place before the
    // load they should affect.
    auto& p = MediationSim::settings().interstitial;
    p.fill = c.fill;
    p.noAnswer = c.noAnswer;
    p.displayFailure = c.displayFailure;
    p.showSeconds = 1;
    if (c.offline) Engine::Application::SetReachability(Engine::NetworkReachability::NotReachable);
    Listen();
    MaxSdk::LoadInterstitial("inter");
    // A fixed 1.5 seconds at 60 frames per second instead of a wait for an answer, because in the
    // "no answer" case none ever comes.
    Frames(90);
    // Only the "display failure" case gets this far; in the others no ad was loaded.
    if (MaxSdk::IsInterstitialReady("inter")) MaxSdk::ShowInterstitial("inter");
    // Two seconds outlast the one-second showing, so a "hidden" or "revenue" that should not come
    // would be in the record by now.
    Frames(120);
    EXPECT_EQ(Record(), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Mediation, MediationFaultTest,
                         ::testing::Values(FaultCase{"no fill", 0, 0, 0, false, {"load failed NoFill"}},
                                           FaultCase{"no answer", 1, 1, 0, false, {}},
                                           FaultCase{"offline", 1, 0, 0, true, {"load failed NoNetwork"}},
                                           FaultCase{"display failure", 1, 0, 1, false, {"loaded", "display failed"}}));

TEST_F(MediationSimTest, ALateCloseComesAfterItsOwnTime) {
    auto& p = MediationSim::settings().interstitial;
    p.lateClose = 1;
    p.showSeconds = 1;
    p.lateCloseSeconds = 5;
    Listen();
    MaxSdk::LoadInterstitial("inter");
    ASSERT_TRUE(RunUntil([&] { return MaxSdk::IsInterstitialReady("inter"); }, 120));
    MaxSdk::ShowInterstitial("inter");
    // Four seconds are past the normal one-second showing but short of the late close at five. Two
    // more seconds go beyond it, and only then may "hidden" appear.
    Frames(4 * 60);
    // No revenue is set here, so this is the simulation's default.
    EXPECT_EQ(Record().back(), "revenue 0.0100");
    Frames(2 * 60);
    EXPECT_EQ(Record().back(), "hidden");
}

// The card's close button: the advert closes at once; a rewarded one closed before its reward
// gives none.
TEST_F(MediationSimTest, TheCloseButtonClosesTheAdvertBeforeItsReward) {
    auto& p = MediationSim::settings().rewarded;
    p.showSeconds = 5;
    std::atomic<int> rewards{0}, hidden{0};
    MaxSdkCallbacks::Rewarded::OnAdReceivedRewardEvent +=
        [&](const std::string&, const MaxReward&, const MaxAdInfo&) { ++rewards; };
    MaxSdkCallbacks::Rewarded::OnAdHiddenEvent += [&](const std::string&, const MaxAdInfo&) { ++hidden; };
    MaxSdk::LoadRewardedAd("rewarded");
    ASSERT_TRUE(RunUntil([&] { return MaxSdk::IsRewardedAdReady("rewarded"); }, 120));
    MaxSdk::ShowRewardedAd("rewarded");
    EXPECT_EQ(MediationSim::showingFormat(), std::optional<std::string>("REWARDED"));
    Frames(60);
    MediationSim::PressClose();
    Frames(10);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(MediationSim::showingFormat().has_value());
    Frames(6 * 60);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(hidden, 1);
}

TEST_F(MediationSimTest, AShownBannerReloadsByItselfAndAHiddenOneWaits) {
    MediationSim::settings().banner.reloadSeconds = 2;
    MediationSim::settings().banner.loadLatency = 0.2;
    std::atomic<int> loads{0};
    MaxSdkCallbacks::Banner::OnAdLoadedEvent += [&](const std::string&, const MaxAdInfo&) { ++loads; };
    MaxSdk::CreateBanner("banner", BannerPosition::BottomCenter);
    ASSERT_TRUE(RunUntil([&] { return loads == 1; }, 60));
    // At one reload every two seconds, a running timer would have loaded twice more in these five.
    Frames(5 * 60);
    EXPECT_EQ(loads, 1);  // never shown: no reloads
    MaxSdk::ShowBanner("banner");
    Frames(5 * 60);
    // The first load and two reloads: with two seconds between them and 0.2 for loading, both fit
    // into five seconds.
    EXPECT_GE(loads, 3);
    EXPECT_TRUE(MediationSim::bannerVisible("banner"));
    MaxSdk::HideBanner("banner");
    // Remembered at the moment of hiding, since reloads so far depend on timing. A timer still
    // running would add at least two in the next five seconds.
    const int hiddenAt = loads;
    Frames(5 * 60);
    EXPECT_LE(loads, hiddenAt + 1);  // one reload may already be under way
}

TEST_F(MediationSimTest, TheSdkReportsItsStartOnceAfterItsLatency) {
    MediationSim::settings().geography = ConsentFlowUserGeography::Gdpr;
    std::atomic<int> reports{0};
    // -1 stands for no report yet, so an early or missing callback does not pass for an answer.
    std::atomic<int> geography{-1};
    MaxSdkCallbacks::OnSdkInitializedEvent += [&](const MaxSdkConfiguration& c) {
        ++reports;
        geography = static_cast<int>(c.ConsentFlowUserGeography);
    };
    MaxSdk::InitializeSdk();
    // InitializeSdk returns before the SDK has started; only the event marks it as ready.
    EXPECT_FALSE(MaxSdk::IsInitialized());
    ASSERT_TRUE(RunUntil([&] { return reports == 1; }, 120));
    EXPECT_TRUE(MaxSdk::IsInitialized());
    EXPECT_EQ(geography, static_cast<int>(ConsentFlowUserGeography::Gdpr));
}

TEST_F(MediationSimTest, ADeviceProfileFileSetsTheSimulatedDevice) {
    std::string error;
    // The profile in the docs folder is the one loaded, so its fill of 0.8 and its GDPR settings
    // must change together with the checks below.
    ASSERT_TRUE(ApplyDeviceProfileFile(std::string(GAME_ASSETS_DIR) + "/../docs/device-profile.json", error)) << error;
    EXPECT_FLOAT_EQ(MediationSim::settings().interstitial.fill, 0.8f);
    EXPECT_EQ(MediationSim::settings().geography, ConsentFlowUserGeography::Gdpr);
    EXPECT_TRUE(Engine::Android::Device::profile().isGdpr.value == Engine::Android::JavaValue(true));
    EXPECT_FALSE(MediationAccount::Current().interstitialUnit.empty());

    struct Bad {
        const char* json;
        const char* error;
    };
    // Each text is well-formed JSON, which the dereferenced Parse result requires; the refusal has
    // to come from the profile's own rules.
    for (const Bad& b : {Bad{R"({"mediation":{"interstitial":{"fill":2}}})", "fill must lie between 0 and 1"},
                         Bad{R"({"consent":{"isGdpr":"maybe"}})", "isGdpr must be true, false or \"throw\""},
                         Bad{R"({"network":{"timeline":[[1,"wifi"]]}})", "a network state must be"},
                         Bad{R"([1,2])", "a device profile is a JSON object"}}) {
        // Emptied each round, so that a message left by the round before cannot satisfy the
        // search.
        error.clear();
        EXPECT_FALSE(ApplyDeviceProfile(*Engine::JsonUtil::Parse(b.json), error)) << b.json;
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }
}

TEST_F(MediationSimTest, ANetworkThatDropsEveryThirtySecondsGoesOfflineForItsSpan) {
    std::string error;
    ASSERT_TRUE(ApplyDeviceProfile(*Engine::JsonUtil::Parse(R"({"network":{"dropEvery":30,"dropFor":5}})"), error))
        << error;
    Frames(29 * 60);
    EXPECT_NE(Engine::Application::internetReachability(), Engine::NetworkReachability::NotReachable);
    Frames(2 * 60);
    EXPECT_EQ(Engine::Application::internetReachability(), Engine::NetworkReachability::NotReachable);
    Frames(5 * 60);
    EXPECT_NE(Engine::Application::internetReachability(), Engine::NetworkReachability::NotReachable);
}

}  // namespace

namespace {

// Reads the back key in Update, as the game's screens do.
class BackKeyProbe : public Engine::Component {
public:
    int presses = 0;
    void Update() override {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) ++presses;
    }
};

TEST_F(MediationSimTest, TheBackKeyClosesACardOnceItOffersItsCloseAndNeverReachesTheGame) {
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<BackKeyProbe>();
    Key(Engine::KeyCode::Escape);
    EXPECT_EQ(probe->presses, 1) << "without a card the game has the key";
    for (const double countdown : {0.0, 5.0}) {
        SCOPED_TRACE(countdown > 0 ? "rewarded" : "interstitial");
        int closes = 0;
        AdvertCard::Open(7, countdown > 0 ? "REWARDED" : "INTER", "", countdown, [&] {
            ++closes;
            AdvertCard::Close(7);
        });
        Frames(60);
        Key(Engine::KeyCode::Escape);
        if (countdown > 0) {
            EXPECT_EQ(closes, 0) << "before the reward";
            Frames(300);
            Key(Engine::KeyCode::Escape);
        }
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(AdvertCard::Current());
        EXPECT_EQ(probe->presses, 1) << "the key reached the game under the card";
    }
}

}  // namespace
