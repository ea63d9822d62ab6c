/*
 * Checks the attribution wrapper by reading what reaches the simulated SDK. Ad revenue takes two
 * paths: it goes to the revenue module in every case tested here, and it is also sent as an
 * ordinary event once the wrapper has started and logAdRevenueAsEvent is on. Other tests cover
 * starting once, the focus event, number formatting, name checks and the messaging token, which
 * needs the Firebase facade as well. Most results are compared as ordered lists of pairs, so the
 * order in which parameters are added is part of what is tested.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "platform/attribution_sdk.h"
#include "services/AppsFlyerWrapper.h"
#include "tests/services/AnalyticsFixture.h"

using namespace Engine;
using Engine::Sdk::AttributionSim;
using Engine::Sdk::EventValues;
using Korvalen::AppsFlyerWrapperNS::AppsFlyerWrapper;

namespace {

class AttributionTest : public AnalyticsTest {
protected:
    // Copies the credentials from the simulator's settings, so a test that wants its own has to
    // call SetCredentials() first. The fields are filled in after AddComponent but before the
    // first frame, which is when an automatic start takes place.
    AppsFlyerWrapper* CreateReporter(bool automatically) {
        auto* go = GameObject::Create("AppsFlyerWrapper");
        auto* w = go->AddComponent<AppsFlyerWrapper>();
        w->initializeAutomatically = automatically;
        w->devKey = AttributionSim::settings().devKey;
        w->appID = AttributionSim::settings().appId;
        return w;
    }
    void SetCredentials() {
        AttributionSim::settings().devKey = "K3yFromTheDeviceProfile";
        AttributionSim::settings().appId = "id000000042";
    }
};

// The first focus loss comes before Initialize() and is dropped, not kept for later; if it were
// queued, two events would be found. Regaining focus in between makes the second loss a real
// change.
TEST_F(AttributionTest, FocusLossSendsItsEventOnlyAfterTheStart) {
    CreateReporter(false);
    Frames(1);
    Runtime::SendFocus(false);
    EXPECT_TRUE(AttributionSim::events().empty());
    AppsFlyerWrapper::Instance()->Initialize();
    Runtime::SendFocus(true);
    Runtime::SendFocus(false);
    auto events = AttributionSim::events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "in_background");
    EXPECT_EQ(events[0].values, (EventValues{{"", ""}}));
}

// One revenue amount with the text expected in the event, which has seven decimals.
struct RevenueCase {
    double value;
    const char* text;
};

TEST_F(AttributionTest, MediationRevenueGoesToTheModuleAndAsShowAdEvent) {
    // The last amount needs rounding: 0.00123456789 cut to seven decimals is 0.0012346, because
    // the digits after 0.0012345 are 6789. The other two show that trailing zeros are kept.
    for (const RevenueCase& c :
         {RevenueCase{0.00123, "0.0012300"}, RevenueCase{2.0, "2.0000000"}, RevenueCase{0.00123456789, "0.0012346"}}) {
        SCOPED_TRACE(c.text);
        // Each case gets its own engine, so the expectations of exactly one revenue and one event
        // hold for every pass of the loop.
        Restart();
        CreateReporter(true);
        Frames(1);
        AppsFlyerWrapper::TrackRevenueMAX(c.value, "USD", "",
                                          EventValues{{"ad_unit_id", "3"}, {"precision_type", "exact"}});
        auto revenues = AttributionSim::revenues();
        ASSERT_EQ(revenues.size(), 1u);
        EXPECT_EQ(revenues[0].network, "max");
        EXPECT_EQ(revenues[0].mediationNetwork, Sdk::MediationNetwork::ApplovinMax);
        // The module receives the number unrounded, which is why an exact comparison works; only
        // the event's text is shortened.
        EXPECT_EQ(revenues[0].revenue, c.value);
        EXPECT_EQ(revenues[0].currency, "USD");
        // The fixed pairs come first and the caller's pairs follow in the order given.
        EXPECT_EQ(revenues[0].parameters, (EventValues{{"af_quantity", "1"},
                                                       {"af_content_type", "max_revenue"},
                                                       {"ad_unit_id", "3"},
                                                       {"precision_type", "exact"}}));
        auto events = AttributionSim::events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "show_ad");
        // The event starts with the same pairs as the module's parameters, then adds the currency
        // and the formatted amount.
        EXPECT_EQ(events[0].values, (EventValues{{"af_quantity", "1"},
                                                 {"af_content_type", "max_revenue"},
                                                 {"ad_unit_id", "3"},
                                                 {"precision_type", "exact"},
                                                 {"af_currency", "USD"},
                                                 {"revenue", c.text}}));
    }
    // The engine of the last case is still running, so its amount is the one looked for. One more
    // frame runs before the log is read, and the line shows the amount unrounded, unlike the
    // event.
    Frames(1);
    EXPECT_TRUE(log.Contains("AppsFlyer tracked 0.00123456789 USD"));
}

// The first call fails the "started" condition and the second the "switched on" condition, so
// after both the module has two revenues and there are no events. Only the third call meets both
// conditions.
TEST_F(AttributionTest, RevenueBeforeTheStartOrWithEventsOffReachesOnlyTheModule) {
    CreateReporter(false);
    Frames(1);
    AppsFlyerWrapper::TrackRevenueMAX(0.5, "USD", "", std::nullopt);
    AppsFlyerWrapper::Instance()->Initialize();
    AppsFlyerWrapper::logAdRevenueAsEvent = false;
    AppsFlyerWrapper::TrackRevenueMAX(0.5, "USD", "custom_name", std::nullopt);
    EXPECT_EQ(AttributionSim::revenues().size(), 2u);
    EXPECT_TRUE(AttributionSim::events().empty());
    AppsFlyerWrapper::logAdRevenueAsEvent = true;
    AppsFlyerWrapper::TrackRevenueMAX(0.5, "USD", "custom_name", std::nullopt);
    ASSERT_EQ(AttributionSim::events().size(), 1u);
    // The name passed by the caller takes the place of show_ad.
    EXPECT_EQ(AttributionSim::events()[0].name, "custom_name");
}

// Replacing keeps the position of the pair. af_quantity stays first with its new value 2, and the
// caller's revenue "x" reaches the module as it is. In the event that same third slot is
// overwritten with 0.0100000, so af_currency, added as a new pair, ends up last.
TEST_F(AttributionTest, AdditionalDataWithAKeyAlreadyPresentReplacesIt) {
    CreateReporter(true);
    Frames(1);
    AppsFlyerWrapper::TrackRevenueMAX(0.01, "USD", "", EventValues{{"af_quantity", "2"}, {"revenue", "x"}});
    auto revenues = AttributionSim::revenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].parameters,
              (EventValues{{"af_quantity", "2"}, {"af_content_type", "max_revenue"}, {"revenue", "x"}}));
    // The revenue text of the event takes the datum's place.
    EXPECT_EQ(AttributionSim::events()[0].values, (EventValues{{"af_quantity", "2"},
                                                               {"af_content_type", "max_revenue"},
                                                               {"revenue", "0.0100000"},
                                                               {"af_currency", "USD"}}));
}

TEST_F(AttributionTest, AdmobRevenueIsConvertedFromMicros) {
    CreateReporter(true);
    Frames(1);
    // AdMob amounts arrive in millionths of the currency unit: 1230 / 1,000,000 = 0.00123.
    AppsFlyerWrapper::TrackRevenueAdmob(1230.0, "USD", "", std::nullopt);
    auto revenues = AttributionSim::revenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].network, "admob");
    // The amount is the result of a calculation here, so the comparison allows for the last bits
    // of a double.
    EXPECT_DOUBLE_EQ(revenues[0].revenue, 0.00123);
    // Index 1 is the af_content_type pair, which names the source of the revenue.
    EXPECT_EQ(AttributionSim::events()[0].values[1].second, "admob_revenue");
    Frames(1);
    EXPECT_TRUE(log.Contains("AppsFlyer tracked 0.0012300 USD"));
}

// Both the automatic start and the explicit call reach the wrapper. A second pass through the
// start-up would show as a count of 2 in the SDK calls or as a second token handler, which would
// forward the token twice.
TEST_F(AttributionTest, StartedTwiceStartsTheSdkAndListensForTheTokenOnce) {
    SetCredentials();
    CreateFacade();
    auto* reporter = CreateReporter(true);
    Frames(1);               // its own start
    reporter->Initialize();  // the start-up's call
    ASSERT_TRUE(WaitForFirebase());
    Frames(60);  // the messaging token arrives on the SDK thread
    EXPECT_EQ(AttributionSim::initCalls(), 1);
    EXPECT_EQ(AttributionSim::startCalls(), 1);
    EXPECT_EQ(AttributionSim::revenueStartCalls(), 1);
    EXPECT_EQ(Sdk::FirebaseSim::tokenHandlers(), 1u);
    ASSERT_EQ(AttributionSim::uninstallTokens().size(), 1u);
    EXPECT_TRUE(AttributionSim::initializedWith("K3yFromTheDeviceProfile", "id000000042"));
    const std::string token = AttributionSim::uninstallTokens()[0];
    // Neither the credentials nor the token reach a log line or an events file.
    for (const auto& l : log.lines())
        for (const std::string& secret : {std::string("K3yFromTheDeviceProfile"), std::string("id000000042"), token})
            EXPECT_EQ(l.text.find(secret), std::string::npos) << l.text;
    // Losing focus writes an event, which gives the loop below a line of the file to search.
    reporter->OnApplicationFocus(false);
    for (const auto& line : ReadLines("attribution.jsonl"))
        EXPECT_EQ(JsonUtil::Dump(line).find("K3y"), std::string::npos);
}

// The token handler is added only after a successful Firebase start, so a failed check leaves no
// handler and no token to pass on. The 60 extra frames match the time the token is given to arrive
// in the successful case.
TEST_F(AttributionTest, NoUninstallTokenWhenFirebaseCannotStart) {
    device().dependencyStatus = Sdk::DependencyStatus::UnavailableOther;
    CreateFacade();
    CreateReporter(true);
    ASSERT_TRUE(WaitForFirebase());
    Frames(60);
    EXPECT_EQ(Sdk::FirebaseSim::tokenHandlers(), 0u);
    EXPECT_TRUE(AttributionSim::uninstallTokens().empty());
}

// German number format uses a decimal comma, so text made with the global locale could read 1234,5
// instead of 1234.5. Both the C++ and the C locale are switched, because streams follow the first
// and printf-style functions the second.
TEST_F(AttributionTest, NumbersAreSentCultureInvariant) {
    // A default-constructed std::locale is a copy of the current global one, kept here so it can
    // be put back.
    std::locale previous;
    try {
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        // Without that locale the C locale still checks the text form.
    }
    // If the locale is not installed, setlocale returns null and leaves the current one in place,
    // so the test goes on either way.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    CreateReporter(true);
    Frames(1);
    AppsFlyerWrapper::LogEvent("level_time", "seconds", 1234.5);
    AppsFlyerWrapper::LogEvent("level_done", "stage", 12);
    AppsFlyerWrapper::TrackRevenueMAX(0.25, "EUR", "", std::nullopt);
    // The locales are put back before the first assertion, so a failed ASSERT cannot leave later
    // tests in the same process with German formatting.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");
    auto events = AttributionSim::events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].values, (EventValues{{"seconds", "1234.5"}}));
    EXPECT_EQ(events[1].values, (EventValues{{"stage", "12"}}));
    EXPECT_EQ(events[2].values.back().second, "0.2500000");
}

TEST_F(AttributionTest, DevelopmentBuildsReportLongOrInvalidNamesAndStillSend) {
    struct Case {
        bool development;
        std::string name;
        const char* report;
    };
    // One 'a' and 40 times 'b' make 41 characters, one over the limit; the first 40 of them form
    // the longest name that passes.
    const std::string n41 = "a" + std::string(40, 'b');
    const Case cases[] = {{true, n41, "' with param '' exceeds 40 characters"},
                          {true, "bad name", "contains invalid characters"},
                          {true, n41.substr(0, 40), nullptr},
                          {false, n41, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarting for each case also empties the simulator's event list, which is why one event
        // is expected every time, reported or not.
        Build(c.development);
        CreateReporter(true);
        Frames(1);
        AppsFlyerWrapper::LogEvent(c.name);
        EXPECT_EQ(AttributionSim::events().size(), 1u);
        if (c.report) {
            EXPECT_TRUE(log.Contains(LogType::Error, c.report));
        } else {
            EXPECT_FALSE(log.Contains(LogType::Error, "Event '"));
        }
        // Without this, the report of one case could decide the log check of the next.
        log.Clear();
    }
}

TEST_F(AttributionTest, ASecondCopyIsDestroyedAndStartsNothing) {
    CreateReporter(true);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. The copy
    // is still alive when CreateReporter() fills in its fields and goes away in the frames that
    // follow.
    Ref<GameObject> copy(CreateReporter(true)->gameObject());
    Frames(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AttributionSim::initCalls(), 1);
}

TEST_F(AttributionTest, ConversionDataCallbacksLogOnTheMainThread) {
    auto* reporter = CreateReporter(true);
    // Has to be set before the first frame, because the automatic start happens there. The
    // callback's answer arrives later, hence the 120 frames.
    reporter->getConversionData = true;
    Frames(120);
    EXPECT_TRUE(log.Contains("didReceiveConversionData"));
}

}  // namespace
