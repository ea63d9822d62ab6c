// Remote placement rules: which member of "ads_placement_config_2" is read, what a record
// hides, orders and spaces, what malformed text does, and that the outcome always reaches the
// listeners.
#include "ads/RemoteConfigAdsPlacement.h"
#include "platform/firebase_sdk.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemoteConfigHelper.h"
#include "tests/ads/AdsFixture.h"

using namespace Engine;

namespace {

// Each test serves a text through Fetch and then looks at the effects: the published outcomes, the
// manager's rules and the result of a reward request.
class PlacementConfig : public AdsTest {
protected:
    // Serves `config` as the remote text, waits for the fetch, then places the component.
    void Fetch(const std::string& config, bool fetchFails = false, bool createManagerFirst = true) {
        Resources::ClearRegistered();
        TestAdsNetworkHelper::Install();
        FirebaseManager::RegisterPrefab();
        auto& device = Sdk::FirebaseSim::settings();
        // The values must be in place before FirebaseManager and the config helper are created,
        // because those start the fetch.
        device.remoteValues = {{"ads_placement_config_2", config}};
        if (fetchFails) device.fetchFailure = Sdk::FetchFailure::OtherError;
        if (createManagerFirst) Manager();
        GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        GameObject::Create("FirebaseRemoteConfigHelper")->AddComponent<FirebaseRemoteConfigHelper>();
        // HasValue is true for a failed fetch as well as for a successful one, so the wait ends
        // either way. A failed ASSERT here returns from Fetch but does not stop the calling test.
        ASSERT_TRUE(RunUntil([] { return FirebaseRemoteConfigHelper::initSuccess.HasValue(); }));
        // The listener registers before the component exists, so it has to be kept and called once
        // the rules have been handled.
        RemoteConfigAdsPlacement::CheckAndHandleFetchConfig([this](bool ok) { outcomes.push_back(ok); });
        config_ = GameObject::Create("RemoteConfigAdsPlacement")->AddComponent<RemoteConfigAdsPlacement>();
        Frames(2);
    }
    // Returns the first result of a fresh reward request, or a default RewardResult if none
    // arrives before RunUntil gives up.
    RewardResult RewardNow() {
        rewards.clear();
        AdsManager::Reward(AdPlacement::Common_Rewarded, RecReward());
        RunUntil([this] { return !rewards.empty(); });
        return rewards.empty() ? RewardResult{} : rewards[0];
    }
    std::vector<bool> outcomes;
    RemoteConfigAdsPlacement* config_ = nullptr;
};

// The first member hides 500 and the last lists 400 alone. If the members were merged, the reward
// request would be refused.
TEST_F(PlacementConfig, OnlyTheLastMembersArrayIsRead) {
    Fetch(R"({"old":[{"placementID":500,"show":false,"priority":[5]}],"new":[{"placementID":400,"show":true,"priority":[5]}]})");
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(RewardNow().IsFinished()) << "500 is listed only by the first member";
    EXPECT_FALSE(Manager()->DoNotShowAds(AdPlacement::Common_Banner));
}

// A missing "show" counts as false, so a record must say "show": true to keep its placement
// visible.
TEST_F(PlacementConfig, RecordWithoutShowHidesItsPlacement) {
    Fetch(R"({"a":[{"placementID":500,"priority":[5]}]})");
    const RewardResult r = RewardNow();
    EXPECT_EQ(r.type, RewardResult::Type::LoadFailed);
    EXPECT_EQ(r.message, "Disabled");
}

struct SpacingCase {
    float timeBetweenShow;
    float secondsAfterAShow;
    bool passes;
};

class PlacementSpacing : public PlacementConfig, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(PlacementSpacing, OwnSpacingAboveZeroReplacesTheGlobalOne) {
    Fetch(R"({"a":[{"placementID":301,"show":true,"priority":[5],"timeBetweenShow":)" + std::to_string(GetParam().timeBetweenShow) +
          "}]}");
    // The global spacing is set after the fetch, so it is the value in force when the manager is
    // asked.
    AdsManager::TIME_BETWEEN_ADS = 15;
    Manager()->UpdateLastTimeShowInter();
    Seconds(GetParam().secondsAfterAShow);
    EXPECT_EQ(Manager()->HasEnoughTimeBetweenInterstitial(AdPlacement::Inter_ColorDone), GetParam().passes);
}

// A spacing of 0 falls back to the global 15 seconds: 14 is too early and 15.5 is enough. With 45
// the global value no longer counts: 16 seconds would pass it but are refused, and 45.5 pass.
INSTANTIATE_TEST_SUITE_P(Table, PlacementSpacing,
                         ::testing::Values(SpacingCase{0, 14, false}, SpacingCase{0, 15.5f, true}, SpacingCase{45, 16, false},
                                           SpacingCase{45, 44, false}, SpacingCase{45, 45.5f, true}));

// An empty priority list is a rule in itself: no network is asked and the callback hears nothing.
// A missing list keeps the default order instead.
TEST_F(PlacementConfig, EmptyPriorityAsksNoNetwork) {
    Fetch(R"({"a":[{"placementID":400,"show":true,"priority":[]}]})");
    TestAdsNetworkHelper* net = TestAdsNetworkHelper::Current();
    Manager()->ShowBanner(AdPlacement::Common_Banner, Rec("banner"));
    Seconds(2);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(net->Count("ShowBanner 400"), 0);
}

TEST_F(PlacementConfig, PlacementWithoutRecordIsShownInTheDefaultOrderWithTwoErrors) {
    Fetch(R"({"a":[{"placementID":400,"show":true,"priority":[5]}]})");
    // Clearing the log first ties the errors below to the priority lookup and not to the fetch.
    log.Clear();
    EXPECT_EQ(Manager()->GetAdsNetworkPriority(AdPlacement::Common_Rewarded), Manager()->DefaultAdsNetworkPriority());
    EXPECT_TRUE(log.Contains(LogType::Error, "Config for placement 500 not found"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Config for placement 500 not found. Check Firebase remote config."));
}

TEST_F(PlacementConfig, ListenerAfterTheSetUpIsCalledAtOnce) {
    Fetch(R"({"a":[]})", /*fetchFails=*/true);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    log.Clear();
    // The flag starts as true, so it can turn false only if the listener is called at once with
    // the failed outcome.
    bool heard = true;
    RemoteConfigAdsPlacement::CheckAndHandleFetchConfig([&](bool ok) { heard = ok; });
    EXPECT_FALSE(heard);
    EXPECT_TRUE(log.Contains(LogType::Log, "Remote config for ads manager has not initialized successfully."));
}

TEST_F(PlacementConfig, RulesNeedingAManagerThatDoesNotExistYetCreateIt) {
    Fetch(R"({"a":[{"placementID":500,"show":false,"priority":[5]}]})", false, /*createManagerFirst=*/false);
    // The existence check comes before any call to Manager(), so the fixture cannot have created
    // the manager that the rules were meant to create.
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(RewardNow().message, "Disabled");
}

// The name becomes the suffix of the test's name, so it has to consist of characters that
// GoogleTest accepts there.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* logged;
    bool rewardedHidden;  // placement 500 hidden afterwards
};

class MalformedConfig : public PlacementConfig, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedConfig, IsLoggedAndSkippedAndTheOutcomeStillPublished) {
    Fetch(GetParam().text);
    // The outcome is true even for unusable text, because it reports the fetch and not the quality
    // of the rules.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(LogType::Error, GetParam().logged));
    EXPECT_EQ(RewardNow().message == "Disabled", GetParam().rewardedHidden);
}

// A last member that is not an array does not fall back to the earlier one, so 500 stays visible.
// Of two records for one placement the first wins, so 500 is hidden. A record without a priority
// still hides its placement, and a bad record does not stop the next one from being applied.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedConfig,
    ::testing::Values(
        MalformedCase{"NotJson", "{placements: [", "is not a JSON object", false},
        MalformedCase{"NoMembers", "{}", "has no members", false},
        MalformedCase{"LastMemberNotAnArray", R"({"a":[{"placementID":500,"show":false}],"b":3})", "is not an array", false},
        MalformedCase{"DuplicateId",
                      R"({"a":[{"placementID":500,"show":false,"priority":[5]},{"placementID":500,"show":true,"priority":[5]}]})",
                      "placement 500 is listed twice", true},
        MalformedCase{"MissingPriority", R"({"a":[{"placementID":500,"show":false}]})", "placement 500 has no \"priority\"", true},
        MalformedCase{"RecordNotAnObject", R"({"a":[7,{"placementID":500,"show":false,"priority":[5]}]})", "is skipped", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementConfig, MissingPriorityKeepsTheDefaultOrder) {
    Fetch(R"({"a":[{"placementID":400,"show":true}]})");
    EXPECT_EQ(Manager()->GetAdsNetworkPriority(AdPlacement::Common_Banner), Manager()->DefaultAdsNetworkPriority());
}

TEST_F(PlacementConfig, NoTextInstallsNothingAndPublishes) {
    Fetch("");
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(LogType::Error, "RemoteConfigAdsPlacement: ads_placement_config is null"));
    // Without a text the hide rules stay unset, which differs from a set of rules that happens to
    // hide nothing.
    EXPECT_FALSE(Manager()->configPlacementHideAds.IsSet());
}

}  // namespace
