// The ads manager's gates, clock and interstitial flows on the test network: the order of the
// callbacks each request answers through, the busy and spacing rules, and the bounds the
// manager sets on loads and shows that the network never ends.
#include <functional>

#include "ads/IAdsNetworkHelper.h"
#include "tests/ads/AdsFixture.h"

using namespace Engine;

namespace {

// Runs the ads manager against a scripted test network and compares the recorded callbacks with an
// exact expected order. A test sets the script (whether a load fills, when it answers, how a show
// closes), makes its request, and moves the engine on with Seconds or Frames. The callbacks write
// to a shared trace that Calls() reads back, while the network helper counts the requests that got
// through to it. Checking both sides shows whether a request was refused by the manager or failed
// in the network.
struct GateCase {
    const char* name;
    std::function<void(AdsTest&)> before;      // before the request
    std::function<void(AdsTest&)> duringLoad;  // right after the request, while it loads
    std::vector<std::string> expected;         // the callbacks once the flow has ended
    int shows;                                 // shows handed to the network
};

class InterstitialGates : public AdsTest, public ::testing::WithParamInterface<GateCase> {};

// The manager is asked for one load-and-show per row. The show count tells a refusal by the
// manager (0) from a show that failed in the network (1), which the callbacks alone may not
// reveal.
TEST_P(InterstitialGates, AnswerEveryCallbackOnceInOrder) {
    const GateCase& c = GetParam();
    TestAdsNetworkHelper* net = Net();
    if (c.before) c.before(*this);
    Manager()->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, Option());
    if (c.duringLoad) c.duringLoad(*this);
    Seconds(4);
    EXPECT_EQ(Calls(), c.expected);
    EXPECT_EQ(net->Count("ShowInterstitial 300"), c.shows);
    // However the flow ended, both flags must be down again; one left up would make the manager
    // look busy after the advert is over.
    EXPECT_FALSE(Manager()->ShowingInterstitial());
    EXPECT_FALSE(AdsManager::LoadingActive());
}

// The order of the last two callbacks depends on who ends the flow. When the manager refuses or
// the load fails, closed(false) comes before display(false). When the network was handed the show,
// its display report comes first, as in "Shown" and "DisplayFails". Code that continues in one
// callback must not count on the other having run.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialGates,
    ::testing::Values(GateCase{"Shown", nullptr, nullptr, {"loaded(true)", "display(true)", "closed(true)"}, 1},
                      GateCase{"WithinSpacing",
                               [](AdsTest& t) {
                                   // With a spacing of 15 and the last show set to the present
                                   // moment, no time has passed when the request comes, so it
                                   // falls inside the spacing.
                                   AdsManager::TIME_BETWEEN_ADS = 15;
                                   t.Manager()->UpdateLastTimeShowInter();
                               },
                               nullptr,
                               {"loaded(false)", "closed(false)", "display(false)"},
                               0},
                      GateCase{"Offline",
                               [](AdsTest& t) { t.Offline(); },
                               nullptr,
                               {"loaded(false)", "closed(false)", "display(false)"},
                               0},
                      GateCase{"HiddenByRule",
                               [](AdsTest& t) {
                                   t.Manager()->configPlacementHideAds += [](AdPlacement::Type) { return true; };
                               },
                               nullptr,
                               {"loaded(false)", "closed(false)", "display(false)"},
                               0},
                      GateCase{"LoadFails",
                               [](AdsTest&) { TestAdsNetworkHelper::script.interstitialFill = false; },
                               nullptr,
                               {"loaded(false)", "closed(false)", "display(false)"},
                               0},
                      GateCase{"OfflineBetweenLoadAndShow",
                               nullptr,
                               [](AdsTest& t) { t.Offline(); },
                               {"loaded(true)", "closed(false)", "display(false)"},
                               0},
                      GateCase{"DisplayFails",
                               [](AdsTest&) { TestAdsNetworkHelper::script.close = TestAdsClose::DisplayFails; },
                               nullptr,
                               {"loaded(true)", "display(false)", "closed(false)"},
                               1}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame is run between the request and the check, so all three answers must be given before the
// call returns. A caller therefore has to be ready for its callbacks while it is still inside the
// request.
TEST_F(InterstitialGates, RefusalsAnswerInsideTheCall) {
    Offline();
    Manager()->RequestAndShowInterstitial(AdPlacement::Inter_ColorDone, Option());
    EXPECT_EQ(Calls(), Trace({"loaded(false)", "closed(false)", "display(false)"}));
}

TEST_F(AdsTest, ShownInterstitialPreloadsTheNextOfItsPlacement) {
    TestAdsNetworkHelper* net = Net();
    Manager()->RequestAndShowInterstitial(AdPlacement::Inter_ButtonClick, Option());
    Seconds(4);
    // The first load is the one that was shown, the second is the preload that follows it. The
    // ready flag belongs to that second advert, as the first has been used.
    EXPECT_EQ(net->Count("RequestInterstitialNoShow 302"), 2);
    EXPECT_TRUE(net->interstitialReady);
}

// The connection goes after the load has started, so the load itself still counts once. The show
// is then refused, and no further load is sent after it.
TEST_F(AdsTest, OfflineBetweenLoadAndShowPreloadsNothing) {
    TestAdsNetworkHelper* net = Net();
    Manager()->RequestAndShowInterstitial(AdPlacement::Inter_ButtonClick, Option());
    Offline();
    Seconds(4);
    EXPECT_EQ(net->Count("RequestInterstitialNoShow 302"), 1);
}

// The second request is refused inside its own call and the reason goes out three ways: its
// callback, the warning log and the failure event, which puts the placement's number before the
// text. The first load is not disturbed and still answers true a second later.
TEST_F(AdsTest, SecondLoadInTheSameFrameIsBusy) {
    Net();
    std::vector<std::string> failures;
    AdsManager::OnInterAdLoadFailedEvent +=
        [&](AdPlacement::Type p, const std::string& why) { failures.push_back(p.ToString() + " " + why); };
    Manager()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, Rec("first"), false);
    Manager()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, Rec("second"), false);
    EXPECT_EQ(Calls(), Trace({"second(false)"}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Previous interstitial request is still loading"));
    EXPECT_EQ(failures, std::vector<std::string>{"300 Previous interstitial request is still loading"});
    Seconds(1);
    EXPECT_EQ(Calls(), Trace({"second(false)", "first(true)"}));
}

// The callback asks the manager for its state from inside the answer. It still reads as loading
// there, so code run from a load callback must not take the manager to be idle yet.
TEST_F(AdsTest, LoadAnswersBeforeTheOverlayGoes) {
    Net();
    Manager()->RequestInterstitialNoShow(
        AdPlacement::Common_Interstitial,
        [this](bool ok) {
            trace.push_back(std::string("loaded, busy=") + (Manager()->IsLoadingInterstitial() ? "yes" : "no"));
        },
        true);
    Seconds(1);
    // The raw trace is compared here because it holds the overlay entries. Calls() leaves them
    // out: it is empty in the later test that loads with the overlay and gets no answer.
    EXPECT_EQ(trace, Trace({"overlay(true)", "loaded, busy=yes", "overlay(false)"}));
}

TEST_F(AdsTest, SpacingComesFromTheClockAndStandsStillAtTimeScaleZero) {
    AdsManager* m = Manager();
    EXPECT_TRUE(m->HasEnoughTimeBetweenInterstitial()) << "the first interstitial passes any spacing";
    // Spacing 0 with 0 elapsed must pass, so the limit itself counts as enough time. A strict
    // comparison would refuse this request.
    AdsManager::TIME_BETWEEN_ADS = 0;
    m->UpdateLastTimeShowInter();
    EXPECT_TRUE(m->HasEnoughTimeBetweenInterstitial()) << "a request exactly at the spacing passes";
    AdsManager::TIME_BETWEEN_ADS = 1;
    // Three seconds of frames at time scale 0 add nothing to the elapsed time, so it stays below
    // the spacing of 1. Once the scale is back, 1.1 seconds are enough. The spacing thus follows
    // the scaled game clock, and a paused game does not use it up.
    Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_FALSE(m->HasEnoughTimeBetweenInterstitial());
    Time::SetTimeScale(1);
    Seconds(1.1f);
    EXPECT_TRUE(m->HasEnoughTimeBetweenInterstitial());
}

TEST_F(AdsTest, NotInitialisedRefusesWithTheErrorLog) {
    GameObject* go = GameObject::Create("Manager");
    // A manager that waits for its set-up call.
    struct Waiting : AdsManager {
        // Set in the constructor, so the flag is already false before anything else can run on the
        // new component. Set after AddComponent, it could come too late to hold back the set-up.
        Waiting() { initializeAutomatically = false; }
    };
    AdsManager* m = go->AddComponent<Waiting>();
    m->ShowBanner(AdPlacement::Common_Banner, Rec("banner"));
    m->RequestAppOpenAd(AdPlacement::Common_AppOpen, Rec("appOpen"), false);
    EXPECT_EQ(Calls(), Trace({"banner(false)", "appOpen(false)"}));
    // One log line for each of the two refused calls, whose callbacks have also been answered with
    // false.
    EXPECT_EQ(log.Count("AdsManager has not been initialized."), 2);
    m->Initialize();
    EXPECT_TRUE(AdsManager::Initialized());
    // With nothing configured, the default list holds a single network. The AdMob manager that
    // could not be found is logged, yet the set-up still completes.
    EXPECT_EQ(m->DefaultAdsNetworkPriority(), AdsManager::NetworkList{CustomMediation::AD_NETWORK::AppLovinMAX});
    EXPECT_TRUE(log.Contains("AdmobManager not found in Resources"));
}

// The priority rule names a network that has no adapter here. The load still answers false, but
// the banner request gets no callback at all, so code that shows a banner must not wait for one in
// this case.
TEST_F(AdsTest, PriorityListWithoutAdapterAnswersLoadFalseAndBannerNothing) {
    AdsManager* m = Manager();
    m->configPlacementAdsNetworkPriority += [](AdPlacement::Type) {
        return std::optional<AdsManager::NetworkList>(AdsManager::NetworkList{CustomMediation::AD_NETWORK::IronSource});
    };
    m->ShowBanner(AdPlacement::Common_Banner, Rec("banner"));
    m->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, Rec("loaded"), false);
    Seconds(2);
    EXPECT_EQ(Calls(), Trace({"loaded(false)"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "Reference to ads Helper of IronSource is null."));
}

// The first rule says hide and the second says show, and the result is show. A rule added later
// therefore overrides the earlier ones; the answers are not combined.
TEST_F(AdsTest, TheLastRuleAddedAnswers) {
    AdsManager* m = Manager();
    m->configPlacementHideAds += [](AdPlacement::Type) { return true; };
    m->configPlacementHideAds += [](AdPlacement::Type) { return false; };
    EXPECT_FALSE(m->DoNotShowAds(AdPlacement::Common_Banner));
}

// A load without the overlay that the network never answers ends after the adapter's time
// limit, and the manager takes the next request.
TEST_F(AdsTest, UnansweredLoadWithoutOverlayEndsAfterTheTimeLimit) {
    TestAdsNetworkHelper* net = Net();
    TestAdsNetworkHelper::script.interstitialAnswer = TestAdsWhen::Never;
    Manager()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, Rec("preload"), false);
    // Still loading after 9.5 seconds and ended by 10.5, so the time limit lies between the two.
    Seconds(9.5f);
    EXPECT_TRUE(Manager()->IsLoadingInterstitial());
    Seconds(1);
    EXPECT_EQ(Calls(), Trace({"preload(false)"}));
    EXPECT_FALSE(Manager()->IsLoadingInterstitial());
    TestAdsNetworkHelper::script.interstitialAnswer = TestAdsWhen::Later;
    Manager()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, Rec("next"), false);
    Seconds(1);
    EXPECT_EQ(Calls(), Trace({"preload(false)", "next(true)"}));
    // A count of 2 shows that the next request really reached the network, which it could not do
    // if the timed-out load still held the manager busy.
    EXPECT_EQ(net->Count("RequestInterstitialNoShow 300"), 2);
}

// Twelve seconds is past the point where the load without overlay was given up, yet this one is
// still open and unanswered. The manager adds no bound of its own here, so an adapter that stays
// silent keeps it loading.
TEST_F(AdsTest, LoadWithOverlayIsLeftToTheAdaptersTimeLimit) {
    Net();
    TestAdsNetworkHelper::script.interstitialAnswer = TestAdsWhen::Never;
    Manager()->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, Rec("load"), true);
    Seconds(12);
    EXPECT_TRUE(Manager()->IsLoadingInterstitial());
    EXPECT_TRUE(Calls().empty());
}

// ---- an advert whose close is late, never comes, or is cut by the return to the app ----

TEST_F(AdsTest, CloseThatNeverArrivesIsGivenUpOnceAfterTheBound) {
    // With neither a close nor a display report from the network, the manager's own bound has to
    // end the flow. At 110 seconds it is still open; at 122 the bound of 120 has passed, and both
    // remaining callbacks get false.
    TestAdsNetworkHelper* net = Net();
    TestAdsNetworkHelper::script.close = TestAdsClose::Never;
    TestAdsNetworkHelper::script.reportDisplay = false;
    EXPECT_FLOAT_EQ(AdsManager::TIMEOUT_ADVERT_CLOSE_SEC, 120.0f);
    Manager()->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, Option());
    Seconds(110);
    EXPECT_EQ(Calls(), Trace({"loaded(true)"}));
    EXPECT_TRUE(Manager()->ShowingInterstitial());
    Seconds(12);
    EXPECT_EQ(Calls(), Trace({"loaded(true)", "closed(false)", "display(false)"}));
    EXPECT_FALSE(Manager()->ShowingInterstitial());
    EXPECT_TRUE(log.Contains(LogType::Warning, "never closed"));
    // The close that finally comes is ignored.
    net->DeliverClose();
    Frames(2);
    EXPECT_EQ(Calls(), Trace({"loaded(true)", "closed(false)", "display(false)"}));
}

// The close comes at 60 seconds, twice, and the second one must change nothing. The 70 seconds
// after it bring the total to 130, past the bound of 120, so a timeout left running would show up
// as extra callbacks. Since the network reported no display, display(true) is given after the
// close.
TEST_F(AdsTest, LateCloseWithinTheBoundRunsTheContinuationOnce) {
    TestAdsNetworkHelper* net = Net();
    TestAdsNetworkHelper::script.close = TestAdsClose::Never;
    TestAdsNetworkHelper::script.reportDisplay = false;
    Manager()->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, Option());
    Seconds(60);
    net->DeliverClose();
    net->DeliverClose();
    Seconds(70);
    EXPECT_EQ(Calls(), Trace({"loaded(true)", "closed(true)", "display(true)"}));
}

TEST_F(AdsTest, AppOpenAndRewardedThatNeverCloseAreGivenUp) {
    Net();
    AdsManager::TIMEOUT_ADVERT_CLOSE_SEC = 5;
    TestAdsNetworkHelper::script.close = TestAdsClose::Never;
    Manager()->RequestAppOpenAd(AdPlacement::Common_AppOpen, Rec("aoLoaded"), false);
    // The app open advert must have loaded before it can be shown, and two frames are enough for
    // that.
    Frames(2);
    Manager()->ShowAppOpenAd(AdPlacement::Common_AppOpen, Rec("aoClosed"));
    AdsManager::Reward(AdPlacement::Common_Rewarded, RecReward());
    // Both adverts are open at the same time, and seven seconds outlast the bound of 5 set above
    // for both. Each gets one answer, and neither its showing flag nor the loading overlay stays
    // up.
    Seconds(7);
    EXPECT_EQ(Calls(), Trace({"aoLoaded(true)", "aoClosed(false)", "reward(0)"}));
    EXPECT_FALSE(Manager()->ShowingAppOpenAd());
    EXPECT_FALSE(Manager()->ShowingRewardAd());
    EXPECT_FALSE(AdsManager::LoadingActive());
}

// One second into a 30-second advert the app returns from the background. The manager asks the
// network once whether the advert is still on screen and, as it is, leaves the flow alone. The
// close then comes from the advert itself when its time is up.
TEST_F(AdsTest, ReturnFromTheBackgroundLeavesTheShownAdvertsToTheirClose) {
    TestAdsNetworkHelper* net = Net();
    TestAdsNetworkHelper::script.showSeconds = 30;
    Manager()->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, Option());
    Seconds(1);
    ASSERT_TRUE(Manager()->ShowingInterstitial());
    Resume();
    EXPECT_EQ(net->Count("AdvertStillShown"), 1);
    EXPECT_TRUE(Manager()->ShowingInterstitial());
    EXPECT_EQ(Calls(), Trace({"loaded(true)", "display(true)"}));
    Seconds(31);
    EXPECT_EQ(Calls(), Trace({"loaded(true)", "display(true)", "closed(true)"}));
    EXPECT_FALSE(Manager()->ShowingInterstitial());
}

// The advert vanishes in the background and sends no close, so the return to the app has to end
// the flow, here with closed(true). The second return and the 31 seconds after it cover the
// advert's planned end, which must not answer again.
TEST_F(AdsTest, AdvertGoneInTheBackgroundWithoutItsCloseIsEndedOnce) {
    TestAdsNetworkHelper* net = Net();
    TestAdsNetworkHelper::script.showSeconds = 30;
    TestAdsNetworkHelper::script.loseOnBackground = true;
    Manager()->RequestAndShowInterstitial(AdPlacement::Common_Interstitial, Option());
    Seconds(1);
    Resume();
    EXPECT_EQ(net->lostInBackground, 1);
    EXPECT_EQ(Calls(), Trace({"loaded(true)", "display(true)", "closed(true)"}));
    EXPECT_FALSE(Manager()->ShowingInterstitial());
    Resume();
    Seconds(31);
    EXPECT_EQ(Calls(), Trace({"loaded(true)", "display(true)", "closed(true)"}));
}

// An advert still on screen after the return runs its 5 seconds and finishes. One that was lost
// gives Canceled, so the player is not rewarded for an advert that was cut off.
TEST_F(AdsTest, RewardedAdvertAcrossTheBackground) {
    struct Case {
        bool lost;
        RewardResult::Type outcome;
    };
    for (const Case c : {Case{false, RewardResult::Type::Finished}, Case{true, RewardResult::Type::Canceled}}) {
        SCOPED_TRACE(c.lost ? "gone in the background" : "still on screen");
        rewards.clear();
        TestAdsNetworkHelper* net = Net();
        TestAdsNetworkHelper::script.showSeconds = 5;
        TestAdsNetworkHelper::script.loseOnBackground = c.lost;
        AdsManager::Reward(AdPlacement::Common_Rewarded, RecReward());
        Seconds(1);
        // Without an advert on screen at this point, the return below would test nothing.
        ASSERT_TRUE(net->AdvertOnScreen());
        Resume();
        Seconds(6);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].type, c.outcome);
        EXPECT_FALSE(Manager()->ShowingRewardAd());
        // Two more seconds catch a second result, which could pay the reward twice.
        Seconds(2);
        EXPECT_EQ(rewards.size(), 1u);
    }
}

// ---- banner ----

TEST_F(AdsTest, BannerIsRecordedOnSuccessAndLaterRequestsAreRefusedWithoutAnAnswer) {
    TestAdsNetworkHelper* net = Net();
    AdsManager* m = Manager();
    m->ShowBanner(AdPlacement::Common_Banner, Rec("first"));
    Seconds(1);
    EXPECT_EQ(m->CurrentShowingBanner(), AdPlacement::Common_Banner);
    m->ShowBanner(AdPlacement::Common_Banner, Rec("again"));
    m->ShowBanner(AdPlacement::Common_Rewarded, Rec("other"));
    EXPECT_EQ(Calls(), Trace({"first(true)"})) << "a recorded banner is not answered again";
    EXPECT_EQ(log.Count("AdsManager: A banner is already being shown"), 2);
    EXPECT_EQ(net->Count("ShowBanner 400"), 1);
    // Hiding clears the record, so the next request goes through. It is answered inside the call:
    // no frame runs before the check.
    m->HideBanner();
    EXPECT_FALSE(m->CurrentShowingBanner());
    m->ShowBanner(AdPlacement::Common_Banner, Rec("shownAgain"));
    EXPECT_EQ(Calls().back(), "shownAgain(true)");
}

TEST_F(AdsTest, BannerThatFailedAndReloadsLaterIsRecordedAgain) {
    TestAdsNetworkHelper* net = Net();
    AdsManager* m = Manager();
    TestAdsNetworkHelper::script.bannerFill = false;
    m->ShowBanner(AdPlacement::Common_Banner, Rec("stage1"));
    Seconds(1);
    EXPECT_FALSE(m->CurrentShowingBanner());
    // The network reloads the banner by itself, with no new request. The callback of the first
    // request hears this too, so a banner callback can be called more than once, first with false
    // and later with true.
    net->ReloadBanner(true);
    EXPECT_EQ(m->CurrentShowingBanner(), AdPlacement::Common_Banner);
    // The next stage's request finds the banner recorded: refused with the log, no routine left
    // waiting.
    m->ShowBanner(AdPlacement::Common_Banner, Rec("stage2"));
    EXPECT_EQ(Calls(), Trace({"stage1(false)", "stage1(true)"}));
    EXPECT_EQ(log.Count("AdsManager: A banner is already being shown"), 1);
    EXPECT_EQ(net->Count("ShowBanner 400"), 1);
    // A failed reload clears the record again, which opens the way for a new request.
    net->ReloadBanner(false);
    EXPECT_FALSE(m->CurrentShowingBanner());
}

// Unlike an interstitial load, a banner request made during a load is not refused as busy. It
// joins the load under way: one call to the network, and both callbacks get its result.
TEST_F(AdsTest, BannerRequestedWhileItLoadsHearsThatLoad) {
    TestAdsNetworkHelper* net = Net();
    Manager()->ShowBanner(AdPlacement::Common_Banner, Rec("a"));
    Manager()->ShowBanner(AdPlacement::Common_Banner, Rec("b"));
    Seconds(1);
    EXPECT_EQ(Calls(), Trace({"a(true)", "b(true)"}));
    EXPECT_EQ(net->Count("ShowBanner 400"), 1);
}

// The answer is checked with no frame in between, so the refusal comes inside the call.
TEST_F(AdsTest, BannerOfflineIsRefusedAtOnce) {
    Net();
    Offline();
    Manager()->ShowBanner(AdPlacement::Common_Banner, Rec("banner"));
    EXPECT_EQ(Calls(), Trace({"banner(false)"}));
}

}  // namespace
