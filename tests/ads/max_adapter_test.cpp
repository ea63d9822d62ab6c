// The mediation adapter: its unit table, uniqueness and start-up, the hand-over of SDK callbacks
// to the main thread, and the format flows against the simulated SDK.
#include <thread>

#include "tests/ads/MaxFixture.h"

namespace {

using Korvalen::AdsMediation::AdPosition;
using Korvalen::AdsMediation::BannerTransform;
using Korvalen::AdsMediation::MAXWrapper::MAXAdID;
using Engine::Sdk::MaxSdkCallbacks;

// Measures how many frames one real-time wait lasts by noting the frame number on each side of it.
// Both numbers start at -1, so a non-negative endFrame tells the polling caller that the wait is
// over.
class Probe : public Engine::Component {
public:
    float seconds = 0;
    int startFrame = -1, endFrame = -1;
    void Start() override { StartCoroutine(Run()); }
    Engine::Routine Run() {
        startFrame = Engine::Time::frameCount();
        co_await Engine::WaitForSecondsRealtime(seconds);
        endFrame = Engine::Time::frameCount();
    }
};

}  // namespace

// Lets a test state an expected number of waits in frames without assuming how the engine rounds a
// wait to whole frames. The EXPECT does not stop the function, so if the wait did not finish,
// endFrame is still -1 and the returned number is meaningless.
int MaxTest::FramesPerRealtimeWait(float seconds) {
    auto* probe = Engine::GameObject::Create("probe")->AddComponent<Probe>();
    // The length is assigned after AddComponent, so this relies on Start running later; a
    // coroutine started inside AddComponent would wait 0 seconds.
    probe->seconds = seconds;
    EXPECT_TRUE(RunUntil([&] { return probe->endFrame >= 0; }));
    return probe->endFrame - probe->startFrame;
}

namespace {

// The expected units are read from the current account, so the table checks the mapping and not
// particular identifiers. An empty string means that the placement has no unit. The row for 401
// next to 400 shows that the match is on the exact number and not on its hundred.
TEST_F(MaxTest, EachPlacementMapsToItsFormatsUnitOrNone) {
    const auto& a = Engine::Sdk::MediationAccount::Current();
    const std::vector<std::pair<int, std::string>> table = {
        {400, a.bannerUnit},       {300, a.interstitialUnit}, {301, a.interstitialUnit}, {302, a.interstitialUnit},
        {600, a.appOpenUnit},      {601, a.appOpenUnit},      {500, a.rewardedUnit},     {1001, ""},
        {1002, ""},                {1003, ""},                {1005, ""},                {0, ""},
        {-300, ""},                {401, ""}};
    // The placement is streamed into the message because a failure in a loop would otherwise not
    // tell which row it came from.
    for (const auto& [placement, unit] : table) EXPECT_EQ(MAXAdID::GetAdID(placement), unit) << placement;
    EXPECT_EQ(MAXAdID::SdkKey(), "test-key");
}

TEST_F(MaxTest, TheFirstAdapterStartsTheSdkInsideItsCreationAndASecondIsDestroyed) {
    Adapter* first = MakeAdapter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Sim::initializeCalls(), 1);
    EXPECT_TRUE(Sim::sdkKeyMatches("test-key"));
    EXPECT_EQ(first->initializeStatus.load(), Adapter::InitializeStatus::Initializing);
    // The baseline is taken after the first adapter has subscribed. A second adapter, or a
    // repeated Initialize, that subscribed again would raise this number and deliver callbacks
    // twice.
    const size_t handlers = MaxSdkCallbacks::Interstitial::OnAdLoadedEvent.size();
    Adapter* second = MakeAdapter();
    // The Ref is taken while the second adapter still exists. Once the object is destroyed the raw
    // pointer must not be used, while the Ref can still be tested and then reads as false.
    Engine::Ref<Adapter> secondRef(second);
    first->Initialize();  // a second call changes nothing
    // One frame lets the destruction of the second adapter take effect before the Ref is tested.
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Adapter::instance.get(), first);
    EXPECT_EQ(Sim::initializeCalls(), 1);
    EXPECT_EQ(MaxSdkCallbacks::Interstitial::OnAdLoadedEvent.size(), handlers);
    ASSERT_TRUE(RunUntil([&] { return first->initializeStatus == Adapter::InitializeStatus::Successful; }, 120));
}

// There are two paths to the callback: a waiter that registers early is kept until the SDK
// reports, and one that registers later is answered inside the call itself.
TEST_F(MaxTest, CheckInitializedCallsBackWhenTheSdkReportsAndAtOnceAfter) {
    Sim::settings().initLatency = 1.0;
    Adapter* adapter = MakeAdapter();
    Recorder r;
    adapter->CheckInitialized([&](const auto& config) { r.Add(config ? "early" : "early none"); });
    // Thirty frames are half a second at 60 frames per second, half of the one-second start-up
    // latency, so the waiter must still be silent.
    Frames(30);
    EXPECT_EQ(r.Size(), 0u);
    ASSERT_TRUE(RunUntil([&] { return r.Size() == 1; }, 120));
    // The early waiter runs on the thread on which the SDK reports, so it must not touch
    // main-thread state directly. The late one below has no "(off main)" suffix because it runs
    // inside the caller's own call.
    EXPECT_EQ(r.Lines()[0], "early (off main)");
    adapter->CheckInitialized([&](const auto& config) { r.Add(config ? "late" : "late none"); });
    EXPECT_EQ(r.Lines().back(), "late");
}

// A waiter that registers while the SDK is reporting on its thread hears the report once.
TEST_F(MaxTest, AWaiterRegisteredAsTheSdkReportsIsCalledExactlyOnce) {
    // With the simulated SDK silent, the event raised by the test's own thread is the one report
    // in each round.
    Sim::settings().initNeverAnswers = true;
    // Whether the waiter registers before, during or after the report depends on thread
    // scheduling, so the race is repeated to meet different interleavings.
    for (int round = 0; round < 200; ++round) {
        Adapter* adapter = MakeAdapter();
        ASSERT_NE(adapter, nullptr);
        // The counter is atomic because the waiter may run on the reporting thread or on the main
        // thread, depending on who wins the race.
        std::atomic<int> calls{0};
        std::thread sdk([] {
            Engine::Sdk::MaxSdkConfiguration config;
            config.IsSuccessfullyInitialized = true;
            MaxSdkCallbacks::OnSdkInitializedEvent(config);
        });
        adapter->CheckInitialized([&](const auto&) { ++calls; });
        // After the join both the report and the registration are complete, so a missing call
        // shows as 0 and a doubled one as 2.
        sdk.join();
        EXPECT_EQ(calls.load(), 1) << "round " << round;
        // The adapter has to be gone before the next round, since a new adapter created beside a
        // living one is destroyed.
        Engine::Object::Destroy(adapter->gameObject());
        Frames(1);
    }
}

// Three callbacks delivered on a background thread between two frames are applied in their
// order at the next dispatcher pass, on the main thread.
TEST_F(MaxTest, SdkCallbacksAreAppliedInOrderAtTheNextDispatcherPass) {
    Sim::settings().initNeverAnswers = true;
    Adapter* adapter = MakeAdapter();
    Recorder r;
    adapter->RequestInterstitialNoShow(AdPlacement::Inter_ColorDone, [&](bool ok) { r.Add(ok ? "loaded" : "failed"); }, false);
    // The display and close callbacks are set directly on the current advert because this test
    // makes no show call that would install them.
    adapter->currentInterstitialAd->onAdDisplay = [&](bool ok) { r.Add(ok ? "displayed" : "display failed"); };
    adapter->currentInterstitialAd->onAdClosed = [&](bool ok) { r.Add(ok ? "closed" : "not closed"); };
    Adapter::onInterAdHiddenEvent += [&](AdPlacement::Type p, const Engine::Sdk::MaxAdInfo&) { r.Add("hidden event " + p.ToString()); };
    // The unit "x" belongs to no placement. The callbacks are applied to the current interstitial
    // all the same, so the adapter does not match them by unit.
    std::thread sdk([] {
        Engine::Sdk::MaxAdInfo info;
        MaxSdkCallbacks::Interstitial::OnAdLoadedEvent("x", info);
        MaxSdkCallbacks::Interstitial::OnAdDisplayedEvent("x", info);
        MaxSdkCallbacks::Interstitial::OnAdHiddenEvent("x", info);
    });
    sdk.join();
    // The join guarantees that all three events have been raised, yet nothing has been recorded
    // and the state is unchanged: they are waiting for the dispatcher.
    EXPECT_EQ(r.Size(), 0u);
    EXPECT_EQ(adapter->currentInterstitialAd->state, State::Loading);
    Frames(1);
    // The advert's own close callback comes before the shared hidden event. The absence of "(off
    // main)" in the lines shows that they ran on the main thread.
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"loaded", "displayed", "closed", "hidden event 301"}));
    EXPECT_EQ(adapter->currentInterstitialAd->state, State::Closed);
}

// Unlike the interstitial callbacks above, a click does not go through the dispatcher. No frame
// runs between the join and the check, and the recorded line carries the "(off main)" suffix, so a
// listener must cope with being called on the SDK's thread.
TEST_F(MaxTest, ABannerClickIsRaisedOnTheSdkThreadWithTheCurrentBannersPlacement) {
    Sim::settings().banner.fill = 0;
    Adapter* adapter = MakeAdapter();
    adapter->ShowBanner(AdPlacement::Common_Banner, nullptr);
    Recorder r;
    Adapter::onBannerAdClickedEvent += [&](AdPlacement::Type p, const Engine::Sdk::MaxAdInfo&) { r.Add("clicked " + p.ToString()); };
    std::thread sdk([] { MaxSdkCallbacks::Banner::OnAdClickedEvent("x", Engine::Sdk::MaxAdInfo{}); });
    sdk.join();
    EXPECT_EQ(r.Lines(), std::vector<std::string>{"clicked 400 (off main)"});
}

TEST_F(MaxTest, AnInterstitialLoadWithTheOverlayTimesOutAfterTenSecondsOfGameTime) {
    Sim::settings().interstitial.noAnswer = 1;
    Adapter* adapter = MakeAdapter();
    Recorder r;
    Adapter::onInterAdSelfTimeoutEvent += [&](AdPlacement::Type p, const std::string& text) { r.Add(p.ToString() + " " + text); };
    adapter->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, [&](bool ok) { r.Add(ok ? "true" : "false"); }, true);
    // At 60 frames per second this is 540 frames or 9 seconds, still inside the limit. The next 61
    // bring the total to 601, just past 10 seconds.
    Frames(9 * 60);
    EXPECT_EQ(r.Size(), 0u);
    Frames(61);
    // The caller's callback is answered before the time-out event is raised.
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"false", "300 Self Timeout"}));
    EXPECT_EQ(adapter->currentInterstitialAd->state, State::LoadFailed);
    // The SDK's late answer reaches nobody, and makes the next request answer at once.
    MaxSdkCallbacks::Interstitial::OnAdLoadedEvent("x", Engine::Sdk::MaxAdInfo{});
    Frames(1);
    EXPECT_EQ(r.Size(), 2u);
    // The count is taken before the second request, so an unchanged value proves that the request
    // was answered from the late load without asking the SDK again.
    const int loads = Sim::Count("LoadInterstitial");
    adapter->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, [&](bool ok) { r.Add(ok ? "again true" : "again false"); }, true);
    EXPECT_EQ(r.Lines().back(), "again true");
    EXPECT_EQ(Sim::Count("LoadInterstitial"), loads);

    // Without the overlay there is no time-out.
    Adapter* same = adapter;
    // Closing the advert by hand keeps this request from being answered at once like the previous
    // one. The SDK still gives no answer, and 12 * 60 frames are 12 seconds, beyond the 10-second
    // limit that applies with the overlay.
    same->currentInterstitialAd->state = State::Closed;
    same->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, [&](bool ok) { r.Add("no overlay"); }, false);
    Frames(12 * 60);
    EXPECT_EQ(r.Lines().back(), "again true");
}

// The two callbacks come in opposite orders. A show refused because nothing is loaded answers
// "closed" and then "display", while a failure reported by the SDK answers "display" and then
// "closed". Callers must not depend on one fixed order.
TEST_F(MaxTest, RefusedAndFailedShowsAnswerInTheirOrder) {
    Adapter* adapter = MakeAdapter();
    Recorder r;
    adapter->ShowInterstitial(AdPlacement::Inter_ButtonClick, [&](bool ok) { r.Add("display " + std::to_string(ok)); },
                              [&](bool ok) { r.Add("closed " + std::to_string(ok)); });
    // No frame has run, so both answers were given inside ShowInterstitial.
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"closed 0", "display 0"}));

    Sim::settings().interstitial.displayFailure = 1;
    bool loaded = false;
    adapter->RequestInterstitialNoShow(AdPlacement::Common_Interstitial, [&](bool ok) { loaded = ok; }, false);
    ASSERT_TRUE(RunUntil([&] { return loaded; }, 120));
    // A ready interstitial is shown for any of the three interstitial placements.
    adapter->ShowInterstitial(AdPlacement::Inter_ButtonClick, [&](bool ok) { r.Add("display " + std::to_string(ok)); },
                              [&](bool ok) { r.Add("closed " + std::to_string(ok)); });
    // The count is 1 after two calls because the refused show did not reach the SDK.
    EXPECT_EQ(Sim::Count("ShowInterstitial"), 1);
    ASSERT_TRUE(RunUntil([&] { return r.Size() == 4; }, 120));
    EXPECT_EQ(r.Lines(), (std::vector<std::string>{"closed 0", "display 0", "display 0", "closed 0"}));
    EXPECT_EQ(adapter->currentInterstitialAd->state, State::ShowFailed);
}

// The waits field counts waits of 0.4 seconds: 30 of them make 12 seconds and 8 make 3.2 seconds.
struct RewardWaitCase {
    const char* label;
    bool offline;
    float fill;
    int waits;
};

class RewardWaitTest : public MaxTest, public ::testing::WithParamInterface<RewardWaitCase> {};

TEST_P(RewardWaitTest, WaitsItsCountOfRealTimeWaitsThenAnswersSelfTimeout) {
    const RewardWaitCase& c = GetParam();
    // The length of one wait is measured on this engine first, so the check below can demand an
    // exact number of frames.
    const int framesPerWait = FramesPerRealtimeWait(0.4f);
    Sim::settings().rewarded.fill = c.fill;
    Sim::settings().rewarded.noAnswer = c.fill > 0 ? 1 : 0;  // never ready: no answer, or a failure
    Adapter* adapter = MakeAdapter();
    // The network is cut after the adapter exists but before the request, so Reward starts while
    // the device is offline.
    if (c.offline) Engine::Application::SetReachability(Engine::NetworkReachability::NotReachable);
    std::vector<RewardResult> results;
    const int start = Engine::Time::frameCount();
    int answeredAt = -1;
    adapter->Reward(AdPlacement::Common_Rewarded, [&](RewardResult r) {
        results.push_back(r);
        answeredAt = Engine::Time::frameCount();
    });
    // The limit of 40 waits lies above the longest case of 30, so a late answer is reported by the
    // exact check below and not as a missing one.
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 40 * framesPerWait));
    EXPECT_EQ(answeredAt - start, c.waits * framesPerWait) << c.label;
    EXPECT_EQ(results[0].type, RewardResult::Type::LoadFailed);
    EXPECT_EQ(results[0].message, "Self timeout");
    // The extra frames would expose a second answer arriving after the time-out.
    Frames(60);
    EXPECT_EQ(results.size(), 1u);
}

// The first two rows both expect 30 waits, so an SDK that reports a failure is treated like one
// that stays silent. Being offline cuts the count to 8.
INSTANTIATE_TEST_SUITE_P(Max, RewardWaitTest,
                         ::testing::Values(RewardWaitCase{"online, never answered", false, 1, 30},
                                           RewardWaitCase{"online, a load failure does not shorten it", false, 0, 30},
                                           RewardWaitCase{"offline at the start", true, 1, 8}));

TEST_F(MaxTest, ARewardedAdvertClosedAfterItsRewardFinishesAndBeforeItCancels) {
    for (bool earned : {true, false}) {
        SetUp();  // a fresh engine for each case
        Sim::settings().rewarded.rewardEarned = earned;
        Adapter* adapter = MakeAdapter();
        // Ready before the request: shown without a wait.
        Engine::Sdk::MaxSdk::LoadRewardedAd(MAXAdID::GetAdID(AdPlacement::Common_Rewarded));
        ASSERT_TRUE(RunUntil([] { return Engine::Sdk::MaxSdk::IsRewardedAdReady(MAXAdID::GetAdID(AdPlacement::Common_Rewarded)); }, 120));
        std::vector<RewardResult> results;
        adapter->Reward(AdPlacement::Common_Rewarded, [&](RewardResult r) { results.push_back(r); });
        // This is checked without running a frame: with an advert ready, Reward calls the SDK's
        // show before it returns.
        EXPECT_EQ(Sim::Count("ShowRewardedAd"), 1);
        EXPECT_EQ(adapter->currentRewardAd->state, State::Showing);
        ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 600));
        // Closing alone does not decide the result. The same close gives Finished if the reward
        // was earned and Canceled if it was not.
        EXPECT_EQ(results[0].type, earned ? RewardResult::Type::Finished : RewardResult::Type::Canceled);
        EXPECT_EQ(results[0].message, "");
        EXPECT_EQ(adapter->currentRewardAd->state, State::Closed);
        Frames(30);
        EXPECT_EQ(results.size(), 1u);
    }
}

TEST_F(MaxTest, ABannerAnswersEachReloadAndAFailedStreakOnce) {
    // This is a reference to the live settings, so the changes to fill further down affect reloads
    // of a banner that is already running.
    auto& banner = Sim::settings().banner;
    banner.reloadSeconds = 2;
    banner.loadLatency = 0.1;
    Adapter* adapter = MakeAdapter();
    std::vector<bool> answers;
    adapter->ShowBanner(AdPlacement::Common_Banner, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(Sim::bannerPosition(MAXAdID::GetAdID(AdPlacement::Common_Banner)), Engine::Sdk::BannerPosition::BottomCenter);
    Frames(30);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(Sim::bannerVisible(MAXAdID::GetAdID(AdPlacement::Common_Banner)));
    // Two more seconds cover one reload period, which adds exactly one more answer.
    Frames(2 * 60);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    banner.fill = 0;
    // Six seconds span three reload periods that all fail, yet just one false is added: the
    // callback hears the start of a failing streak and not each failure.
    Frames(3 * 2 * 60);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(adapter->currentBannerAd->state, State::LoadFailed);
    banner.fill = 1;
    // A failed banner is replaced by the next request.
    adapter->ShowBanner(AdPlacement::Common_Banner, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(Sim::bannerCount(), 2);
}

TEST_F(MaxTest, AHiddenBannerComesBackAtOnceAndAnUnsetPositionIsAtTheBottom) {
    Adapter* adapter = MakeAdapter();
    std::vector<bool> answers;
    adapter->ShowBanner(AdPlacement::Common_Banner, std::make_shared<BannerTransform>(AdPosition::Unset),
                        [&](bool ok) { answers.push_back(ok); });
    // An Unset position falls back to the bottom centre, the same place that ShowBanner uses when
    // it is given no transform.
    EXPECT_EQ(Sim::bannerPosition(MAXAdID::GetAdID(AdPlacement::Common_Banner)), Engine::Sdk::BannerPosition::BottomCenter);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 120));
    adapter->HideBanner();
    EXPECT_EQ(adapter->currentBannerAd->state, State::Closed);
    EXPECT_FALSE(Sim::bannerVisible(MAXAdID::GetAdID(AdPlacement::Common_Banner)));
    std::vector<bool> again;
    adapter->ShowBanner(AdPlacement::Common_Banner, [&](bool ok) { again.push_back(ok); });
    // The answer arrives inside ShowBanner, and the banner count below stays at 1, because the
    // hidden banner is made visible again and no new one is created.
    EXPECT_EQ(again, std::vector<bool>{true});
    EXPECT_EQ(Sim::bannerCount(), 1);
    EXPECT_TRUE(Sim::bannerVisible(MAXAdID::GetAdID(AdPlacement::Common_Banner)));
    // Showing a hidden banner again leaves the state that HideBanner set, so Closed here does not
    // mean that the banner is invisible.
    EXPECT_EQ(adapter->currentBannerAd->state, State::Closed);
}

TEST_F(MaxTest, AnAppOpenWaitRunsItsGameTimeLimitFrameByFrame) {
    Adapter::TIMEOUT_LOADING_APPOPENAD = 15;
    Sim::settings().appOpen.noAnswer = 1;
    Adapter* adapter = MakeAdapter();
    std::vector<RewardResult> results;
    const int start = Engine::Time::frameCount();
    int at = -1;
    adapter->RequestAppOpenAd(AdPlacement::Common_AppOpen, [&](RewardResult r) {
        results.push_back(r);
        at = Engine::Time::frameCount();
    });
    EXPECT_EQ(adapter->currentAppOpenAdPlacement, AdPlacement::Common_AppOpen);
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 1200));
    // Fifteen seconds at 60 frames per second are 900 frames. The tolerance of 2 absorbs the
    // rounding of a limit that is summed from frame times.
    EXPECT_NEAR(at - start, 15 * 60, 2);
    // Running out of time is answered with Loading and not LoadFailed, so a caller can tell a slow
    // advert from a failed one.
    EXPECT_EQ(results[0].type, RewardResult::Type::Loading);
}

TEST_F(MaxTest, AnAppOpenLoadFailureAnswersAtOnceAndTheEndOfTheWaitAnswersNothing) {
    Sim::settings().appOpen.fill = 0;
    Sim::settings().appOpen.loadLatency = 1;
    Adapter* adapter = MakeAdapter();
    std::vector<RewardResult> results;
    adapter->RequestAppOpenAd(AdPlacement::Common_AppResume, [&](RewardResult r) { results.push_back(r); });
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 120));
    EXPECT_EQ(results[0].type, RewardResult::Type::LoadFailed);
    // The failure came while the wait was still running. Five more seconds give that wait time to
    // add a second answer, which it must not do.
    Frames(5 * 60);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(MaxTest, AReadyAppOpenAnswersAtOnceAndKeepsThePlacement) {
    Adapter* adapter = MakeAdapter();
    std::vector<RewardResult> results;
    adapter->RequestAppOpenAd(AdPlacement::Common_AppOpen, [&](RewardResult r) { results.push_back(r); });
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 120));
    EXPECT_EQ(results[0].type, RewardResult::Type::Finished);
    // The advert is already loaded, so the answer is given inside the call, and the recorded
    // placement stays that of the request that loaded it.
    adapter->RequestAppOpenAd(AdPlacement::Common_AppResume, [&](RewardResult r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].type, RewardResult::Type::Finished);
    EXPECT_EQ(adapter->currentAppOpenAdPlacement, AdPlacement::Common_AppOpen);
    bool closed = false;
    adapter->ShowAppOpenAd(AdPlacement::Common_AppResume, [&](bool ok) { closed = ok; });
    ASSERT_TRUE(RunUntil([&] { return closed; }, 600));
    EXPECT_EQ(adapter->appOpenAdObject->state, State::Closed);
}

// Both calls answer at once with LoadFailed and an empty message, so a caller waiting for its
// callback is not left hanging.
TEST_F(MaxTest, TheAdapterOffersNoRewardedInterstitial) {
    Adapter* adapter = MakeAdapter();
    std::vector<RewardResult> results;
    adapter->RequestInterstitialRewardedNoShow(AdPlacement::Common_Rewarded, [&](RewardResult r) { results.push_back(r); });
    adapter->ShowInterstitialRewarded(AdPlacement::Common_Rewarded, [&](RewardResult r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 2u);
    for (const auto& r : results) {
        EXPECT_EQ(r.type, RewardResult::Type::LoadFailed);
        EXPECT_EQ(r.message, "");
    }
}

}  // namespace
