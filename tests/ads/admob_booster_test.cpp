// The booster's AdMob client against the simulated SDK: start-up, reuse of loaded adverts,
// show answers on the main thread and their order against the re-raised events.
#include <thread>

#include "platform/admob_sdk.h"
#include "tests/ads/BoosterFixture.h"

namespace {

using Tollvik::AdsManager::AdmobBooster;
using Engine::Sdk::Admob::AdmobSim;

// Tests here check a record straight after a call to see what was answered within it, and after
// Frames or RunUntil to see what came later.
class AdmobClientTest : public BoosterTest {
protected:
    AdmobBooster* client() { return AdmobBooster::Instance(); }
    // Both callbacks hold a reference to the record, so it must outlive the request. Answers off
    // the main thread get a suffix, which makes the exact text comparisons in the tests fail; that
    // is how they check the thread without a separate assertion.
    AdRequestOptionPtr Request(const std::string& name, std::vector<std::string>& record) {
        auto r = std::make_shared<AdRequestOption>();
        r->name = name;
        r->onAdLoaded = [&record, name](bool ok) {
            record.push_back(name + (ok ? " loaded" : " failed") + (Engine::Runtime::IsMainThread() ? "" : " off-main"));
        };
        r->onAdClose = [&record, name](bool ok) {
            record.push_back(name + (ok ? " closed" : " not shown") + (Engine::Runtime::IsMainThread() ? "" : " off-main"));
        };
        return r;
    }
    // Waits until the client reads as started, since a load before that is answered with a failure
    // and never reaches the network.
    void StartSdk() {
        client()->Initalize();
        ASSERT_TRUE(RunUntil([&] { return client()->_initalize.load(); }, 300));
    }
};

TEST_F(AdmobClientTest, LoadsBeforeTheSdkAnswersAreRefusedWithinTheCall) {
    std::vector<std::string> record;
    client()->Initalize();
    client()->Initalize();  // asks again: the SDK has not answered yet
    client()->LoadInterstitial("unit-a", Request("a", record));
    EXPECT_EQ(record, std::vector<std::string>{"a failed"});
    // Both start-up calls reached the SDK, while the refused load below made no network request.
    EXPECT_EQ(AdmobSim::initializeCalls(), 2);
    EXPECT_EQ(AdmobSim::loadRequests("unit-a"), 0);
}

TEST_F(AdmobClientTest, TheMapsExistWheneverTheClientReadsAsStarted) {
    client()->Initalize();
    // Checks after every frame rather than once at the end, so a frame in which the flag is
    // already set but a map is still absent would be caught.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (client()->_initalize) {
            EXPECT_TRUE(client()->_interAds.has_value());
            EXPECT_TRUE(client()->_rewardAds.has_value());
        }
    }
    // Keeps the test from passing with nothing checked, as it would if the client never started.
    EXPECT_TRUE(client()->_initalize);
}

TEST_F(AdmobClientTest, ALoadedInterstitialIsReusedWithoutANetworkRequest) {
    StartSdk();
    std::vector<std::string> record;
    client()->LoadInterstitial("unit-a", Request("a", record));
    ASSERT_TRUE(RunUntil([&] { return !record.empty(); }, 300));
    EXPECT_EQ(record, std::vector<std::string>{"a loaded"});
    client()->LoadInterstitial("unit-a", Request("again", record));
    // No frames run between the load and this check, so the answer came within the call; the
    // request count staying at 1 shows that the held advert was used.
    EXPECT_EQ(record.back(), "again loaded");
    EXPECT_EQ(AdmobSim::loadRequests("unit-a"), 1);
}

TEST_F(AdmobClientTest, AClosedShowIsAnsweredOnTheMainThreadBeforeTheClosedEvent) {
    StartSdk();
    std::vector<std::string> record;
    AdmobBooster::OnInterAdFullScreenContentClosed += [&](const std::string& name) { record.push_back("event " + name); };
    AdmobBooster::OnInterAdPaid += [&](const std::string& name, const Engine::Sdk::Admob::AdValue& v) {
        record.push_back("paid " + name + " " + std::to_string(v.Value));
    };
    client()->LoadInterstitial("unit-a", Request("a", record));
    ASSERT_TRUE(RunUntil([&] { return !record.empty(); }, 300));
    client()->ShowInterstitial("unit-a", Request("a", record));
    // Four lines are awaited: the load, the payment, the close answer and the closed event.
    ASSERT_TRUE(RunUntil([&] { return record.size() >= 4; }, 600));
    // The order is part of the check: the request's own answer precedes the event. The events
    // carry the request's name "a", not the unit id "unit-a".
    EXPECT_EQ(record, (std::vector<std::string>{"a loaded", "paid a 15000", "a closed", "event a"}));

    // The shown advert is used up: a second show is refused within the call, and the next load
    // goes to the network again.
    client()->ShowInterstitial("unit-a", Request("b", record));
    EXPECT_EQ(record.back(), "b not shown");
    client()->LoadInterstitial("unit-a", Request("c", record));
    // The count rises within the call, so no wait is needed; a reused advert would have left it at
    // 1.
    EXPECT_EQ(AdmobSim::loadRequests("unit-a"), 2);
}

TEST_F(AdmobClientTest, AFullScreenFailureAnswersNotShownOnTheMainThread) {
    // Makes the full-screen display fail although the load succeeds, so the failure arrives
    // through the show path.
    AdmobSim::settings().defaults.displayFailure = 1;
    StartSdk();
    std::vector<std::string> record;
    client()->LoadInterstitial("unit-a", Request("a", record));
    ASSERT_TRUE(RunUntil([&] { return !record.empty(); }, 300));
    client()->ShowInterstitial("unit-a", Request("a", record));
    EXPECT_EQ(record.size(), 1u);  // not within the call
    ASSERT_TRUE(RunUntil([&] { return record.size() == 2; }, 300));
    EXPECT_EQ(record.back(), "a not shown");
    // Runs on well past the answer so that a late second one would show up in the record.
    Frames(400);
    EXPECT_EQ(record.size(), 2u);  // answered once
}

TEST_F(AdmobClientTest, ARewardedLoadAfterAFailureLoadsAnew) {
    // With no fill the first load fails; the fill is restored below, so the second result depends
    // only on whether the client asks again.
    AdmobSim::settings().units["unit-r"].fill = 0;
    StartSdk();
    std::vector<std::string> record;
    client()->LoadReward("unit-r", Request("r", record));
    ASSERT_TRUE(RunUntil([&] { return !record.empty(); }, 300));
    EXPECT_EQ(record.back(), "r failed");
    AdmobSim::settings().units["unit-r"].fill = 1;
    client()->LoadReward("unit-r", Request("r2", record));
    ASSERT_TRUE(RunUntil([&] { return record.size() == 2; }, 300));
    EXPECT_EQ(record.back(), "r2 loaded");
    // One request for each load: the failed one left nothing behind that answers or blocks the
    // next.
    EXPECT_EQ(AdmobSim::loadRequests("unit-r"), 2);
}

// The booster with its real client: a run loads the cheapest unit above the floor from the
// simulated network and shows it in place of the mediation's interstitial.
TEST_F(AdmobClientTest, TheBoosterLoadsAndShowsThroughTheSimulatedNetwork) {
    // SetUp routes the booster to the scripted client; dropping that hook lets it reach the real
    // one.
    Booster::clientFor = nullptr;
    Booster* booster = MakeBooster(Units({{"a", 11}, {"b", 14}}));
    ASSERT_TRUE(RunUntil([&] { return client()->_initalize.load(); }, 300));
    // Both units lie above the floor of 10. The cheaper "a" at 11 has no fill, so the run has to
    // move on to "b" at 14, which is the result expected below.
    AdmobSim::settings().units["unit-a"].fill = 0;
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    booster->LoadAdBooster(AdType::Interstitial);
    ASSERT_TRUE(RunUntil([&] { return booster->CanShowAdBooster(AdType::Interstitial); }, 600));
    EXPECT_EQ(booster->_adsBoosterResult->at(AdType::Interstitial).name, "b");
    bool closed = false;
    // The flag takes the answer itself, so a show answered with false leaves the wait below to run
    // out and fail.
    booster->ShowAdBooster(AdType::Interstitial, [&](bool ok) { closed = ok; });
    ASSERT_TRUE(RunUntil([&] { return closed; }, 600));
    // After the close the booster is back in the state from which a new load can start, not stuck
    // on the used advert.
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Ready2Load);
}

}  // namespace
