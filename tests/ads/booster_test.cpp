// The revenue booster: its candidate walk over the price floor, its load runs and their waits,
// its states and shows.
#include <cmath>

#include "tests/ads/BoosterFixture.h"

using Answer = ScriptedClient::Answer;

namespace {

// One row of the walk table. The floor, ratio and count steer the choice among units, which may be
// unsorted and may repeat a name; expected lists names in the order the candidates should be
// tried.
struct WalkCase {
    const char* label;
    float floor;
    float ratio;
    int count;
    std::vector<std::pair<std::string, float>> units;
    std::vector<std::string> expected;
};

class CandidateWalkTest : public BoosterTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(CandidateWalkTest, PicksTheCandidatesAboveTheFloorInOrder) {
    const WalkCase& c = GetParam();
    Booster* booster = MakeBooster(Units(c.units));
    // Count and ratio go in before the floor, and the list is read right after it with no load
    // started, so the candidates must already be chosen when SetMin_eCPM returns.
    booster->SetNumberLoadAd(AdType::Interstitial, c.count);
    booster->Set_eCPM_RatioIncrease(AdType::Interstitial, c.ratio);
    booster->SetMin_eCPM(AdType::Interstitial, c.floor);
    auto record = booster->FindBoosterConfig(AdType::Interstitial);
    ASSERT_TRUE(record);
    std::vector<std::string> names;
    // The lists are keyed by the address of the type's config record, so the record has to be
    // found first; at() throws for an address without a list.
    for (const auto& u : booster->_ads2Load->at(record.get())->ToList()) names.push_back(u.name);
    EXPECT_EQ(names, c.expected) << c.label;
}

// In the first row floor 10 rules out u8, and u11 comes first. 10 times 1.5 is 15, which is 1 away
// from both u14 and u16, and the cheaper u14 is expected; times 1.5 again is 22.5, nearest to u22.
// A floor of 0 stays 0 under any ratio, and that row expects the five cheapest of seven, in price
// order although listed unsorted. In the twin row both units named x cost 11 and both stay, ahead
// of y at 12.
INSTANTIATE_TEST_SUITE_P(
    Booster, CandidateWalkTest,
    ::testing::Values(
        WalkCase{"ties go to the earlier, cheaper unit",
                 10,
                 1.5f,
                 3,
                 {{"u8", 8}, {"u11", 11}, {"u12", 12}, {"u14", 14}, {"u16", 16}, {"u22", 22}, {"u25", 25}, {"u40", 40}},
                 {"u11", "u14", "u22"}},
        WalkCase{"a unit equal to the floor is no candidate", 10, 1.1f, 5, {{"a", 10}, {"b", 10.5f}}, {"b"}},
        WalkCase{"floor 0 gives the cheapest units",
                 0,
                 1.1f,
                 5,
                 {{"g", 70}, {"a", 10}, {"f", 60}, {"b", 20}, {"e", 50}, {"c", 30}, {"d", 40}},
                 {"a", "b", "c", "d", "e"}},
        WalkCase{"a count of 0 still gives the first", 5, 1.1f, 0, {{"a", 6}, {"b", 7}}, {"a"}},
        WalkCase{"a count of 1 gives the first", 5, 1.1f, 1, {{"a", 6}, {"b", 7}}, {"a"}},
        WalkCase{"a twin name stays in the list", 10, 1.0f, 3, {{"x", 11}, {"y", 12}, {"x", 11}}, {"x", "x", "y"}},
        WalkCase{"nothing above the floor", 50, 1.1f, 5, {{"a", 10}, {"b", 50}}, {}}));

TEST_F(BoosterTest, ANewUnitListResetsTheFloorsAndLoadsNothingUntilAFloorIsSet) {
    Booster* booster = MakeBooster(Units({{"a", 11}, {"b", 14}}));
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    // The same units are sent again, so the drop to 0 comes from the setup call itself and not
    // from a change in the list.
    booster->SetupAdsBoosterInfo(Units({{"a", 11}, {"b", 14}}));
    EXPECT_EQ(booster->GetMin_eCPM(AdType::Interstitial), 0.0f);
    // With no floor there are no candidates. The call must leave the type in Ready2Load, or a
    // floor set later could not start a run.
    booster->LoadAdBooster(AdType::Interstitial);
    EXPECT_TRUE(log.Contains("Don't have ads to load"));
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Ready2Load);
    EXPECT_TRUE(client.loads.empty());
    // A list without rewarded units has no rewarded floor to set.
    booster->SetMin_eCPM(AdType::Rewarded, 7);
    EXPECT_EQ(booster->GetMin_eCPM(AdType::Rewarded), 0.0f);
}

// How many frames one real-time wait of 0.1 s lasts on the headless clock.
class OneWait : public Engine::Component {
public:
    // -1 means not reached yet; the test runs until endFrame is 0 or more.
    int startFrame = -1, endFrame = -1;
    void Start() override { StartCoroutine(Run()); }
    Engine::Routine Run() {
        startFrame = Engine::Time::frameCount();
        co_await Engine::WaitForSecondsRealtime(0.1f);
        endFrame = Engine::Time::frameCount();
    }
};

TEST_F(BoosterTest, ACandidateThatNeverAnswersIsGivenFiftyOneWaitsThenTheNextIsAsked) {
    auto* probe = Engine::GameObject::Create("probe")->AddComponent<OneWait>();
    ASSERT_TRUE(RunUntil([&] { return probe->endFrame >= 0; }));
    // A wait can end only on a frame, so its length is measured rather than computed. 51 waits of
    // 0.1 s are 5.1 s on paper, but the rounding to whole frames is repeated in each wait, hence
    // the product below.
    const int framesPerWait = probe->endFrame - probe->startFrame;

    Booster* booster = MakeBooster(Units({{"a", 11}, {"b", 14}}));
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    booster->LoadAdBooster(AdType::Interstitial);
    ASSERT_EQ(client.loads.size(), 1u);
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Loading);
    ASSERT_TRUE(RunUntil([&] { return client.loads.size() == 2; }, 2000));
    EXPECT_EQ(client.loadFrames[1] - client.loadFrames[0], 51 * framesPerWait);
    EXPECT_TRUE(log.Contains("Load ad booster fail : a"));
    // A late answer of the abandoned candidate changes nothing.
    client.pending[0]->onAdLoaded(true);
    client.pending[1]->onAdLoaded(true);
    // The run looks at the answer between its waits, so one full wait and a frame must pass before
    // the new state can be relied on.
    Frames(framesPerWait + 1);
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Ready2Show);
    EXPECT_EQ(booster->_adsBoosterResult->at(AdType::Interstitial).name, "b");
    EXPECT_TRUE(log.Contains("END LOAD INTER ADS BOOSTER. SUCCESS"));
}

TEST_F(BoosterTest, ARunWhoseCandidatesAllFailEndsForTheLaunch) {
    // For the scripted client Failed only queues the request, just as Never does. The failure
    // itself is delivered by onAdLoaded(false) in the loop.
    client.loadAnswer = [](const std::string&) { return Answer::Failed; };
    Booster* booster = MakeBooster(Units({{"a", 11}, {"b", 14}, {"c", 20}}));
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    booster->LoadAdBooster(AdType::Interstitial);
    for (size_t i = 0; i < 3; ++i) {
        // The next candidate is requested only after the run has taken in the previous failure, so
        // each round waits for its own pending entry.
        ASSERT_TRUE(RunUntil([&] { return client.pending.size() > i; }, 600));
        client.pending[i]->onAdLoaded(false);
    }
    ASSERT_TRUE(RunUntil([&] { return log.Contains("END LOAD INTER ADS BOOSTER. FAIL"); }, 600));
    EXPECT_EQ(client.loads.size(), 3u);
    // The failed run ends in Ready2Show with no unit, so that state alone does not mean an advert
    // is waiting. The same state is what makes the next LoadAdBooster call refuse.
    EXPECT_FALSE(booster->CanShowAdBooster(AdType::Interstitial));
    booster->LoadAdBooster(AdType::Interstitial);
    EXPECT_TRUE(log.Contains("Can't load ad booster. initialize : True, active : True, state : Ready2Show"));
}

TEST_F(BoosterTest, AUnitWhoseNetworkHasNoClientIsSkippedAndTheRunGoesOn) {
    // "m" is the cheapest candidate, on a network that has no booster client.
    Booster* booster = MakeBooster(R"([{"name":"m","adType":4,"network":5,"id":"unit-m","eCPM":11},)"
                                   R"({"name":"a","adType":4,"network":3,"id":"unit-a","eCPM":14}])");
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    booster->LoadAdBooster(AdType::Interstitial);
    ASSERT_TRUE(RunUntil([&] { return !client.pending.empty(); }, 600)) << "the run stopped at the unit";
    // The fixture's clientFor returns null for any network but Admob, so nobody is asked for m and
    // only unit-a is recorded. The skip shows up in the log alone.
    EXPECT_EQ(client.loads, std::vector<std::string>{"unit-a"});
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Load ad booster skipped : m"));
    client.pending[0]->onAdLoaded(true);
    ASSERT_TRUE(RunUntil([&] { return booster->CanShowAdBooster(AdType::Interstitial); }, 600));
    EXPECT_EQ(booster->_adsBoosterResult->at(AdType::Interstitial).name, "a");
}

TEST_F(BoosterTest, InactiveBoosterRefusesShowsAndLoads) {
    // LoadedInCall lets the whole run finish inside LoadAdBooster, so the unit is waiting when the
    // call returns and no frames have to pass.
    client.loadAnswer = [](const std::string&) { return Answer::LoadedInCall; };
    Booster* booster = MakeBooster(Units({{"a", 11}}));
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    booster->LoadAdBooster(AdType::Interstitial);
    ASSERT_TRUE(booster->CanShowAdBooster(AdType::Interstitial));
    booster->_active = false;
    std::vector<bool> answers;
    // A refused show still owes its caller an answer: the callback gets false within the call, and
    // the empty shows list proves that the client was not reached.
    booster->ShowAdBooster(AdType::Interstitial, [&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(client.shows.empty());
    booster->LoadAdBooster(AdType::Interstitial);
    EXPECT_TRUE(log.Contains("active : False"));
    // The waiting unit stays for when the booster is switched on again.
    booster->_active = true;
    EXPECT_TRUE(booster->CanShowAdBooster(AdType::Interstitial));
}

// A run that ends inside LoadAdBooster keeps its own end state; the type never reads Loading
// with nothing running.
TEST_F(BoosterTest, ARunThatEndsInsideTheCallKeepsItsEndState) {
    struct Case {
        Answer answer;
        bool waiting;
    };
    for (Case c : {Case{Answer::LoadedInCall, true}, Case{Answer::FailedInCall, false}}) {
        SetUp();  // a fresh engine for each case
        // The case is captured by value, as the client is a fixture member and keeps this function
        // after the loop variable is gone.
        client.loadAnswer = [c](const std::string&) { return c.answer; };
        Booster* booster = MakeBooster(Units({{"a", 11}, {"b", 12}}));
        booster->SetMin_eCPM(AdType::Interstitial, 10);
        booster->LoadAdBooster(AdType::Interstitial);
        // Both outcomes end in Ready2Show and differ only in whether a unit waits. If the booster
        // wrote Loading after the run had already ended, nothing would be left to clear it.
        EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Ready2Show);
        EXPECT_EQ(booster->CanShowAdBooster(AdType::Interstitial), c.waiting);
    }
}

TEST_F(BoosterTest, AShowClosesBackToReadyToLoad) {
    client.loadAnswer = [](const std::string&) { return Answer::LoadedInCall; };
    Booster* booster = MakeBooster(Units({{"a", 11}}));
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    booster->LoadAdBooster(AdType::Interstitial);
    std::vector<bool> answers;
    booster->ShowAdBooster(AdType::Interstitial, [&](bool closed) { answers.push_back(closed); });
    // The client keeps the show request instead of answering it, which holds the type in Showing
    // for the checks. The onAdClose call further down then plays the network's part.
    ASSERT_EQ(client.shows.size(), 1u);
    EXPECT_EQ(client.shows[0]->name, "a");
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Showing);
    EXPECT_FALSE(booster->CanShowAdBooster(AdType::Interstitial));
    client.shows[0]->onAdClose(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Ready2Load);
}

// A show that the client refuses within the call: the caller's callback may start the next run,
// and a unit that run loads stays waiting.
TEST_F(BoosterTest, ARefusedShowKeepsTheUnitThatTheCallersNextRunLoaded) {
    client.loadAnswer = [](const std::string&) { return Answer::LoadedInCall; };
    client.refuseShow = true;
    Booster* booster = MakeBooster(Units({{"a", 11}, {"b", 12}}));
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    booster->LoadAdBooster(AdType::Interstitial);
    std::vector<bool> answers;
    booster->ShowAdBooster(AdType::Interstitial, [&](bool closed) {
        answers.push_back(closed);
        // This runs while ShowAdBooster is still on the stack. The type must have left Showing
        // before the callback is called, or this load would be refused, and the old unit must not
        // be cleared afterwards, or the newly loaded one would go with it.
        booster->LoadAdBooster(AdType::Interstitial);
    });
    EXPECT_EQ(answers, std::vector<bool>{false});
    // One load came from the first run and one from inside the callback.
    EXPECT_EQ(client.loads.size(), 2u);
    EXPECT_TRUE(booster->CanShowAdBooster(AdType::Interstitial));
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Ready2Show);

    // Refused without a new run: the type can load again.
    booster->ShowAdBooster(AdType::Interstitial, nullptr);
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Ready2Load);
}

TEST_F(BoosterTest, TheDefaultUnitListStartsTheAdmobClient) {
    Booster* booster = Booster::Instance();
    // Init alone keeps the units of the default resource, which MakeBooster would replace with its
    // own text.
    booster->Init();
    EXPECT_EQ(client.initCalls, 1);
    EXPECT_TRUE(booster->FindBoosterConfig(AdType::Interstitial));
    // No floor has been set and no load requested, so both types are still at their starting
    // state.
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Ready2Load);
    EXPECT_EQ(booster->StateOf(AdType::Rewarded), AdState::Ready2Load);
}

}  // namespace

namespace {

TEST_F(BoosterTest, TheBoosterAndItsWaitingUnitSurviveASceneChange) {
    client.loadAnswer = [](const std::string&) { return Answer::LoadedInCall; };
    Booster* booster = MakeBooster(Units({{"a", 11}}));
    booster->SetMin_eCPM(AdType::Interstitial, 10);
    booster->LoadAdBooster(AdType::Interstitial);
    Engine::SceneManager::RegisterScene("NextScene", [] { Engine::GameObject::Create("Thing"); });
    Engine::SceneManager::LoadScene("NextScene");
    // A few frames let the scene change finish, so the checks see the new scene.
    Frames(3);
    // The pointer is compared first, and a mismatch stops the test before the lines below use a
    // booster that may be gone.
    ASSERT_EQ(Booster::TryGetInstance(), booster);
    EXPECT_TRUE(booster->Initalize());
    EXPECT_TRUE(booster->CanShowAdBooster(AdType::Interstitial));
}

}  // namespace
