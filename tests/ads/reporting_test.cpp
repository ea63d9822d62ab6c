// Ad event reporting: the price floors and their events, the revenue reports and the failures
// handed to the game's error hooks.
#include <cmath>

#include "ads/AdsManager.h"
#include "ads/consent/UmpEventHandler.h"
#include "ads/reporting/HandleMAXMessage.h"
#include "platform/attribution_sdk.h"
#include "platform/firebase_sdk.h"
#include "services/AppsFlyerWrapper.h"
#include "services/FirebaseManager.h"
#include "tests/ads/MaxFixture.h"

namespace {

using Engine::Sdk::FirebaseSim;
using Engine::Sdk::MaxAdInfo;
using Engine::Sdk::MaxSdkCallbacks;
using Korvalen::AdsMediation::MAXWrapper::HandleMAXMessage;

// Feeds advert events to the reporting handlers and reads back what reached the simulated
// analytics and attribution services, the booster and the log. Most tests call the handlers
// directly with a made-up advert record, while the last mediation test runs a whole load and show
// through the adapter. Analytics has to be started before the events it should receive, and the
// booster must exist before the first load event, because that event writes the price floor into
// it.
class ReportingTest : public MaxTest {
protected:
    // The prefab is registered before the manager is created, and the wait ends once firebaseReady
    // holds a value.
    void StartAnalytics() {
        FirebaseManager::RegisterPrefab();
        Engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        ASSERT_TRUE(RunUntil([] { return FirebaseManager::firebaseReady.HasValue(); }, 600));
    }
    // The booster with a few interstitial units and the scripted client answering loads.
    Booster* StartBooster() {
        // Loads are left unanswered, so the booster stays in Loading after its first request and
        // the number of loads does not grow behind the test's back.
        client.loadAnswer = [](const std::string&) { return ScriptedClient::Answer::Never; };
        return MakeBooster(Units({{"a", 11}, {"b", 14}, {"c", 30}}));
    }
    static MaxAdInfo Info(double revenue, const std::string& unit) {
        MaxAdInfo info;
        info.Revenue = revenue;
        info.AdUnitIdentifier = unit;
        info.AdFormat = "INTER";
        info.NetworkName = "SimNetwork";
        info.RevenuePrecision = "exact";
        return info;
    }
    std::vector<Engine::Sdk::LoggedEvent> Events(const std::string& name) {
        std::vector<Engine::Sdk::LoggedEvent> out;
        for (const auto& e : FirebaseSim::events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    // A missing parameter gives NAN, which equals nothing, itself included, so an equality check
    // on it fails. A parameter of another type makes std::get throw.
    static double Param(const Engine::Sdk::LoggedEvent& e, const std::string& name) {
        for (const auto& p : e.parameters)
            if (p.name == name) return std::get<double>(p.value);
        return NAN;
    }
    // The marker text keeps a parameter that was not sent apart from one sent with no text in it.
    static std::string Text(const Engine::Sdk::LoggedEvent& e, const std::string& name) {
        for (const auto& p : e.parameters)
            if (p.name == name) return std::get<std::string>(p.value);
        return "<none>";
    }
};

// An eCPM is the revenue of one impression times 1000, so 0.0125 gives 12.5. The floor and the
// reported show value are kept in separate fields because their rounding can differ, as with
// 0.0123.
struct FloorCase {
    double revenue;
    float floor;
    double maxShowEcpm;
};

class FloorTest : public ReportingTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FloorTest, TheFirstInterstitialLoadSetsTheFloorAndStartsTheBooster) {
    const FloorCase& c = GetParam();
    StartAnalytics();
    Booster* booster = StartBooster();
    HandleMAXMessage::Initialize();
    // This one event does three things: it sets the floor, sends "max_ecpm" with the same value
    // and makes the booster start a single load.
    HandleMAXMessage::OnInterAdLoadedEvent(AdPlacement::Common_Interstitial, Info(c.revenue, "u"));
    EXPECT_EQ(booster->GetMin_eCPM(AdType::Interstitial), c.floor);
    auto maxEcpm = Events("max_ecpm");
    ASSERT_EQ(maxEcpm.size(), 1u);
    EXPECT_EQ(Param(maxEcpm[0], "ecpm"), static_cast<double>(c.floor));
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Loading);
    EXPECT_EQ(client.loads.size(), 1u);
    // A second load changes nothing.
    HandleMAXMessage::OnInterAdLoadedEvent(AdPlacement::Common_Interstitial, Info(0.5, "u"));
    EXPECT_EQ(booster->GetMin_eCPM(AdType::Interstitial), c.floor);
    EXPECT_EQ(Events("max_ecpm").size(), 1u);
    // The mediation "ad_show" takes its own, double-precision eCPM.
    HandleMAXMessage::OnMaxInterAdRevenuePaidEvent("u", Info(c.revenue, "u"));
    auto show = Events("ad_show");
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(Param(show[0], "ecpm"), c.maxShowEcpm);
    EXPECT_EQ(Text(show[0], "ad_network"), "max");
}

INSTANTIATE_TEST_SUITE_P(Reporting, FloorTest,
                         ::testing::Values(FloorCase{0.0125, 12.5f, 12.5},
                                           FloorCase{0.0123, 12.2999992f, static_cast<double>(12.3000002f)}));

// For 0.0123 the two results are neighbouring single-precision values, 12.2999992 and 12.3000002.
// Merging the two calculations would shift one of the reported numbers. AdMob gives its values in
// millionths, so 2500 is 0.0025 per impression, or 2.5 per thousand.
TEST_F(ReportingTest, TheSinglePrecisionFloorsDifferFromTheDoubleOne) {
    EXPECT_EQ(HandleMAXMessage::FloorOf(0.0123), 12.2999992f);
    EXPECT_EQ(HandleMAXMessage::MaxShowEcpmOf(0.0123), 12.3000002f);
    EXPECT_NE(HandleMAXMessage::FloorOf(0.0123), HandleMAXMessage::MaxShowEcpmOf(0.0123));
    EXPECT_EQ(HandleMAXMessage::AdmobShowEcpmOf(2500), 2.5f);
}

// A floor of 0 counts as not yet set. The next load, at 0.02, therefore still acts as the first
// one and raises it to 20, and "max_ecpm" goes out both times.
TEST_F(ReportingTest, ARevenueOfZeroLeavesTheFloorForTheNextLoad) {
    StartAnalytics();
    Booster* booster = StartBooster();
    HandleMAXMessage::OnInterAdLoadedEvent(AdPlacement::Common_Interstitial, Info(0, "u"));
    EXPECT_EQ(booster->GetMin_eCPM(AdType::Interstitial), 0.0f);
    HandleMAXMessage::OnInterAdLoadedEvent(AdPlacement::Common_Interstitial, Info(0.02, "u"));
    EXPECT_EQ(booster->GetMin_eCPM(AdType::Interstitial), 20.0f);
    EXPECT_EQ(Events("max_ecpm").size(), 2u);
}

TEST_F(ReportingTest, ADevelopmentBuildDrawsARandomFloorAndSendsNoMaxEcpm) {
    options.developmentBuild = true;
    SetUp();  // a fresh development-build engine
    StartAnalytics();
    Booster* booster = MakeBooster(Units({{"a", 55}, {"b", 60}}));  // above any random floor
    HandleMAXMessage::OnInterAdLoadedEvent(AdPlacement::Common_Interstitial, Info(0.0125, "u"));
    const float floor = booster->GetMin_eCPM(AdType::Interstitial);
    // The revenue of 0.0125 would give 12.5, which lies outside 22 to 50, so a floor in this range
    // cannot have come from the advert.
    EXPECT_GE(floor, 22.0f);
    EXPECT_LE(floor, 50.0f);
    EXPECT_TRUE(Events("max_ecpm").empty());
    EXPECT_EQ(booster->StateOf(AdType::Interstitial), AdState::Loading);
}

// A rewarded load at 0.004 sets a floor of 4 for its own type. Unlike the first interstitial load,
// it neither starts a booster load nor sends "max_ecpm".
TEST_F(ReportingTest, TheFirstRewardedLoadSetsOnlyTheRewardedFloor) {
    StartAnalytics();
    client.loadAnswer = [](const std::string&) { return ScriptedClient::Answer::Never; };
    Booster* booster = MakeBooster(Units({{"r1", 5}, {"r2", 9}}, 5));
    HandleMAXMessage::OnRewardAdLoaded(AdPlacement::Common_Rewarded, Info(0.004, "u"));
    EXPECT_EQ(booster->GetMin_eCPM(AdType::Rewarded), 4.0f);
    EXPECT_TRUE(client.loads.empty());
    EXPECT_TRUE(Events("max_ecpm").empty());
}

// An error revenue is no revenue: neither analytics nor attribution report it.
TEST_F(ReportingTest, ANegativeRevenueIsReportedNowhere) {
    StartAnalytics();
    // Marked as initialised by hand, so that an empty revenue list cannot be put down to a wrapper
    // that had not started. The flag is static and is put back at the end, or later tests would
    // inherit it.
    Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper::initialized = true;
    HandleMAXMessage::Initialize();
    // A revenue of -1 goes in through all three paid handlers, since every one of them has to turn
    // it away by itself.
    HandleMAXMessage::OnMaxAdRevenuePaidEvent("u", Info(-1, "u"));
    HandleMAXMessage::OnMaxInterAdRevenuePaidEvent("u", Info(-1, "u"));
    HandleMAXMessage::OnInterAdRevenuePaidEvent(AdPlacement::Common_Interstitial, Info(-1, "u"));
    Frames(2);
    EXPECT_TRUE(Events("ad_impression").empty());
    EXPECT_TRUE(Events("ad_show").empty());
    EXPECT_TRUE(Engine::Sdk::AttributionSim::revenues().empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "MAX Ad revenue for placement 300 returned -1 due to an error."));
    Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper::initialized = false;
}

TEST_F(ReportingTest, TheImpressionAndTheLogLinesCarryTheAdUnitId) {
    StartAnalytics();
    const std::string unit = Engine::Sdk::MediationAccount::Current().interstitialUnit;
    HandleMAXMessage::OnMaxAdRevenuePaidEvent(unit, Info(0.01, unit));
    auto impressions = Events("ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    const auto& e = impressions[0];
    std::vector<std::string> names;
    for (const auto& p : e.parameters) names.push_back(p.name);
    // The names are compared as a list, so a parameter that is added, missing or moved fails the
    // test.
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(Text(e, "ad_platform"), "AppLovin");
    EXPECT_EQ(Text(e, "ad_unit_name"), unit);
    EXPECT_EQ(Param(e, "value"), 0.01);
    EXPECT_EQ(Text(e, "currency"), "USD");
    HandleMAXMessage::OnInterAdDisplayedEvent(AdPlacement::Common_Interstitial, Info(0.01, unit));
    HandleMAXMessage::OnBannerAdLoaded(AdPlacement::Common_Banner, Info(0.01, "00000000000000b1"));
    Frames(2);
    EXPECT_TRUE(log.Contains("MAX Ad displayed. Placement: 300 - ID: " + unit));
    EXPECT_TRUE(log.Contains("MAX Ad loaded. Placement: 400 - ID: 00000000000000b1"));
}

TEST_F(ReportingTest, ABoosterInterstitialsPaidEventSendsTheAdmobShow) {
    StartAnalytics();
    HandleAdmobBooster::Initialize();
    // A second subscription would handle the paid event twice, and the check for a single
    // "ad_show" below would find two.
    HandleAdmobBooster::Initialize();  // subscribes once
    Engine::Sdk::Admob::AdValue value;
    value.Value = 2500;
    Tollvik::AdsManager::AdmobBooster::OnInterAdPaid("inter_floor_12", value);
    auto show = Events("ad_show");
    ASSERT_EQ(show.size(), 1u);
    EXPECT_EQ(Text(show[0], "ad_network"), "admob");
    EXPECT_EQ(Param(show[0], "ecpm"), 2.5);
}

TEST_F(ReportingTest, FailuresReachTheErrorHookWithThePlacementText) {
    std::vector<std::string> errors;
    AdsManager::onAdLoadFailed +=
        [&](const std::string& message, const std::string& placement) { errors.push_back(placement + ": " + message); };
    // The adapter events raised below reach the hook through the subscriptions made here.
    HandleMAXMessage::Initialize();
    Engine::Sdk::MaxErrorInfo error{Engine::Sdk::MaxErrorInfo::ErrorCode::NoFill, "No Fill"};
    Adapter::onInterAdLoadFailedEvent(AdPlacement::Common_Interstitial, error);
    Adapter::onRewardAdDisplayFailedEvent(AdPlacement::Common_Rewarded, error);
    Adapter::onAOAdLoadFailedEvent(AdPlacement::Common_AppOpen, error);  // not reported
    EXPECT_EQ(errors, (std::vector<std::string>{"300: No Fill", "500: No Fill"}));
    // The hook is static and its lambda refers to the local list, so it must be emptied before
    // that list goes out of scope.
    AdsManager::onAdLoadFailed.Clear();
}

// A full run on the simulated SDK: the first interstitial's revenue reaches every report.
TEST_F(ReportingTest, AMediationInterstitialIsReportedOnceEach) {
    StartAnalytics();
    Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper::initialized = true;
    Sim::settings().interstitial.revenue = 0.0125;
    StartBooster();
    Adapter* adapter = MakeAdapter();
    HandleMAXMessage::Initialize();
    bool loaded = false, closed = false;
    adapter->RequestInterstitialNoShow(
        AdPlacement::Common_Interstitial, [&](bool ok) { loaded = ok; }, false);
    ASSERT_TRUE(RunUntil([&] { return loaded; }, 120));
    adapter->ShowInterstitial(AdPlacement::Common_Interstitial, [&](bool ok) { closed = ok; });
    ASSERT_TRUE(RunUntil([&] { return closed; }, 600));
    EXPECT_EQ(Events("ad_impression").size(), 1u);
    EXPECT_EQ(Events("ad_show").size(), 1u);
    EXPECT_EQ(Events("max_ecpm").size(), 1u);
    auto revenues = Engine::Sdk::AttributionSim::revenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].revenue, 0.0125);
    Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper::initialized = false;
}

// Overrides just the overlay switch, with an empty body, so the form, error and choice calls in
// the test run the base class's own code.
class ConsentEvents : public Korvalen::Ump::UmpEventHandler {
public:
    void OnUmpToggleLoading(bool) override {}
};

TEST_F(ReportingTest, TheConsentModulesStartUpHandlerReportsTheFormAndTheChoice) {
    StartAnalytics();
    ConsentEvents handler;
    handler.OnUmpShown();
    handler.OnUmpError({std::nullopt, std::string("Form unavailable")});
    // An error with neither code nor message is still reported, with an empty reason, so the
    // number of errors stays right.
    handler.OnUmpError({});
    // No choice is a third outcome of its own: it is sent as "null" and not dropped or counted as
    // a refusal.
    for (const std::optional<bool> choice :
         {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()})
        handler.LogConsentChoice(choice);
    EXPECT_EQ(Events("GDPR_call").size(), 1u);
    const auto errors = Events("GDPR_error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(Text(errors[0], "error_reason"), "Form unavailable");
    EXPECT_EQ(Text(errors[1], "error_reason"), "");
    const auto choices = Events("GDPR_consent");
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(Text(choices[0], "consent_status"), "yes");
    EXPECT_EQ(Text(choices[1], "consent_status"), "no");
    EXPECT_EQ(Text(choices[2], "consent_status"), "null");
}

}  // namespace
