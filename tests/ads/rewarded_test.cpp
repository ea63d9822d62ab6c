// The rewarded and app-open flows of the ads manager: outcomes, the order of the reports, the
// error hooks, and the app-open gates.
#include "tests/ads/AdsFixture.h"

using namespace Engine;

namespace {

using Type = RewardResult::Type;

// Writes the error hooks and the closed event into the same trace as the overlay and reward
// entries, so comparing one list checks both what was reported and in which order.
class Rewarded : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        AdsManager::onAdLoadFailed += [this](const std::string& m, const std::string& p) { trace.push_back("logError(" + m + "," + p + ")"); };
        AdsManager::showErrorMessage += [this](const RewardResult& r, const std::string& p) {
            trace.push_back("showError(" + r.message + "," + p + ")");
        };
        AdsManager::OnRewardAdClosedEvent += [this](AdPlacement::Type, const RewardResult&) { trace.push_back("event"); };
    }
    // Answers every placement with the same network listed twice. A fallback to the next entry
    // then shows up as a second call on the one test helper.
    void Twice() {
        Manager()->configPlacementAdsNetworkPriority += [](AdPlacement::Type) {
            return std::optional<AdsManager::NetworkList>(
                AdsManager::NetworkList{CustomMediation::AD_NETWORK::AppLovinMAX, CustomMediation::AD_NETWORK::AppLovinMAX});
        };
    }
};

struct OutcomeCase {
    const char* name;
    RewardResult adapter;
    std::vector<std::string> expected;
    int asked;  // the placement's list names the network twice
};

class RewardedOutcomes : public Rewarded, public ::testing::WithParamInterface<OutcomeCase> {};

// The whole trace is compared, so an extra or misplaced report fails as well as a missing one. The
// callback comes before the closed event, the overlay goes after both, and the error hooks run
// last. Eight seconds leave room for both attempts.
TEST_P(RewardedOutcomes, ReportInOrderAndAskTheNextNetworkOnlyAfterFailure) {
    TestAdsNetworkHelper* net = Net();
    Twice();
    TestAdsNetworkHelper::script.rewardOutcome = GetParam().adapter;
    AdsManager::Reward(AdPlacement::Common_Rewarded, RecReward());
    EXPECT_TRUE(Manager()->ShowingRewardAd());
    Seconds(8);
    EXPECT_EQ(trace, GetParam().expected);
    EXPECT_EQ(net->Count("Reward 500"), GetParam().asked);
    EXPECT_FALSE(Manager()->ShowingRewardAd());
}

// Finished and Canceled settle the request at the first network. LoadFailed and Loading move on to
// the second, yet the caller still gets one reward entry, not one per attempt. Loading reaches
// showErrorMessage with an empty message but never onAdLoadFailed.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardedOutcomes,
    ::testing::Values(OutcomeCase{"Finished", {Type::Finished, ""}, {"overlay(true)", "reward(1)", "event", "overlay(false)"}, 1},
                      OutcomeCase{"Canceled", {Type::Canceled, ""}, {"overlay(true)", "reward(2)", "event", "overlay(false)"}, 1},
                      OutcomeCase{"LoadFailed",
                                  {Type::LoadFailed, "Self timeout"},
                                  {"overlay(true)", "reward(0)", "event", "overlay(false)", "logError(Self timeout,500)",
                                   "showError(Self timeout,500)"},
                                  2},
                      OutcomeCase{"Loading", {Type::Loading, ""}, {"overlay(true)", "reward(3)", "event", "overlay(false)", "showError(,500)"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// No time is stepped after the call: every report is made before Reward returns, in the order of
// the LoadFailed case, and the network is not asked.
TEST_F(Rewarded, OfflineFailsAtOnceWithItsReason) {
    TestAdsNetworkHelper* net = Net();
    Offline();
    AdsManager::Reward(AdPlacement::Common_Rewarded, RecReward());
    EXPECT_EQ(trace, Trace({"overlay(true)", "reward(0)", "event", "overlay(false)", "logError(No Internet connection,500)",
                            "showError(No Internet connection,500)"}));
    EXPECT_EQ(net->Count("Reward 500"), 0);
}

// Both reasons to refuse hold at once; the message shows that the hidden placement is tested
// before the connection.
TEST_F(Rewarded, HiddenPlacementSaysDisabledAlsoOffline) {
    Net();
    Manager()->configPlacementHideAds += [](AdPlacement::Type p) { return p == AdPlacement::Common_Rewarded; };
    Offline();
    AdsManager::Reward(AdPlacement::Common_Rewarded, RecReward());
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].message, "Disabled");
}

TEST_F(Rewarded, IgnoresTheInitialisedGateAndTheBoolFormAnswersFinished) {
    Net();
    bool finished = false;
    AdsManager::Reward([&](bool ok) { finished = ok; }, AdPlacement::Common_Rewarded);
    Seconds(4);
    EXPECT_TRUE(finished);
}

// ---- app-open ----

class AppOpen : public AdsTest {
protected:
    // Requests without the overlay and steps one frame for the answer. A show needs this first:
    // without a loaded advert it is refused whatever the other gates say.
    void Load() {
        Manager()->RequestAppOpenAd(AdPlacement::Common_AppOpen, Rec("loaded"), false);
        Frames(1);
    }
};

// The first show closes after 0.5 s and a second advert is loaded at 1 s. The show at 4 s is
// refused, the one at 5.1 s accepted. No load lies between those two, so a refusal neither uses up
// the loaded advert nor restarts the five seconds.
TEST_F(AppOpen, ShowsAreSpacedByFiveSecondsOfTheClock) {
    Net();
    TestAdsNetworkHelper::script.showSeconds = 0.5f;
    Load();
    Manager()->ShowAppOpenAd(AdPlacement::Common_AppOpen, Rec("first"));
    Seconds(1);
    Load();
    Seconds(3);  // 4 s after the first show
    Manager()->ShowAppOpenAd(AdPlacement::Common_AppOpen, Rec("early"));
    Seconds(1.1f);
    Manager()->ShowAppOpenAd(AdPlacement::Common_AppOpen, Rec("late"));
    Seconds(1);
    EXPECT_EQ(Calls(), Trace({"loaded(true)", "first(true)", "loaded(true)", "early(false)", "late(true)"}));
}

struct AppOpenGate {
    const char* name;
    std::function<void(AppOpen&)> set;
};

class AppOpenRefusals : public AppOpen, public ::testing::WithParamInterface<AppOpenGate> {};

// Loading comes before the gate is set, so the refusal can't be put down to a missing advert, and
// the Offline case could not load afterwards. The closed event still fires once, with its
// placement, although nothing was shown, and both answers arrive before the call returns.
TEST_P(AppOpenRefusals, RefuseAtOnceWithoutAskingTheNetwork) {
    TestAdsNetworkHelper* net = Net();
    Load();
    std::vector<AdPlacement::Type> closedEvents;
    AdsManager::OnAppOpenAdClosed += [&](AdPlacement::Type p) { closedEvents.push_back(p); };
    GetParam().set(*this);
    Manager()->ShowAppOpenAd(AdPlacement::Common_AppOpen, Rec("closed"));
    EXPECT_EQ(Calls().back(), "closed(false)");
    EXPECT_EQ(closedEvents, std::vector<AdPlacement::Type>{AdPlacement::Common_AppOpen});
    EXPECT_EQ(net->Count("ShowAppOpenAd 600"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppOpenRefusals,
    ::testing::Values(AppOpenGate{"Offline", [](AppOpen& t) { t.Offline(); }},
                      AppOpenGate{"RewardedRunning", [](AppOpen&) { AdsManager::Reward(AdPlacement::Common_Rewarded, nullptr); }},
                      AppOpenGate{"OverlayRequested",
                                  [](AppOpen& t) {
                                      // A request that is never answered keeps its overlay up
                                      // until the app-open show is asked for.
                                      TestAdsNetworkHelper::script.interstitialAnswer = TestAdsWhen::Never;
                                      t.Manager()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, nullptr, true);
                                  }},
                      AppOpenGate{"InterstitialShowing",
                                  [](AppOpen& t) {
                                      t.Manager()->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, {});
                                      t.Seconds(1);
                                      ASSERT_TRUE(t.Manager()->ShowingInterstitial());
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpen, WithoutALoadedAdapterLogsAndRefuses) {
    Net();
    Manager()->ShowAppOpenAd(AdPlacement::Common_AppOpen, Rec("closed"));
    EXPECT_EQ(Calls(), Trace({"closed(false)"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Show Open Ad failed. No Admob Helper."));
}

// The connection is back before the second load, so its false comes from the network having no
// advert and not from the offline check.
TEST_F(AppOpen, LoadOfflineIsRefusedAndAFailedLoadAnswersFalse) {
    Net();
    Offline();
    Load();
    Online();
    TestAdsNetworkHelper::script.appOpenFill = false;
    Load();
    EXPECT_EQ(Calls(), Trace({"loaded(false)", "loaded(false)"}));
}

// The late answer keeps the overlay up for a while; the callback runs while it still covers the
// screen.
TEST_F(AppOpen, LoadWithOverlayAnswersBeforeHidingIt) {
    Net();
    TestAdsNetworkHelper::script.appOpenAnswer = TestAdsWhen::Later;
    Manager()->RequestAppOpenAd(AdPlacement::Common_AppOpen, Rec("loaded"), true);
    Seconds(1);
    EXPECT_EQ(trace, Trace({"overlay(true)", "loaded(true)", "overlay(false)"}));
}

}  // namespace
