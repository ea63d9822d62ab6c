/*
 * Runs the remote config helper against a simulated Firebase device and checks what its static
 * getters answer before and after a fetch, and what is left in the PlayerPrefs cache entry. A test
 * first sets the scene (stored text, served values, failures, latency), then creates the facade
 * and the helper, and mostly waits for the fetch to end before it reads getters, log lines or
 * recorded events. The stored text, the device and the helper's static state are shared by all of
 * these steps, so tests that loop over several launches call Restart or Build at the start of each
 * pass.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/CacheRemoteConfig.h"
#include "services/DefaultConfigValue.h"
#include "tests/services/AnalyticsFixture.h"

using namespace Engine;
using Engine::Sdk::FirebaseSim;
using Korvalen::FirebaseManagerNS::CacheRemoteConfig;
using Korvalen::FirebaseManagerNS::DefaultConfigValue;
using Cache = FirebaseRemoteConfigHelper::CacheSetting;

namespace {

// Expected in the log when a getter is read before the fetch has ended, and when a listener is
// added after Firebase failed to start.
constexpr const char* kNotInitialized = "Firebase Remote has not initialized successfully.";
// Data holds text even for numbers, and each entry repeats its own key. The numbers differ from
// the served ones (8 here against 11 for "both"), so an answer shows which source it came from.
constexpr const char* kStored =
    R"({"configData":{"cached_only":{"Key":"cached_only","Data":"7"},"both":{"Key":"both","Data":"8"}}})";

class RemoteConfigTest : public AnalyticsTest {
protected:
    // Replaces the whole list of served values. The order of the pairs matters, because tests
    // compare the cache text written from them character by character.
    void Serve(std::vector<std::pair<std::string, std::string>> values) { device().remoteValues = std::move(values); }
    // The facade comes first, then the helper. Tests that need the helper's pointer, or something
    // to happen between the two steps, make the calls themselves.
    void StartServices(Cache cache) {
        CreateFacade();
        CreateRemoteConfig(cache);
    }
};

// One row of the precedence table. The expected value is the answer after the fetch has ended; the
// answer before it is worked out in the test body from the cache setting and the key.
struct GetterCase {
    const char* name;
    bool fetchSucceeds;
    Cache cache;
    const char* key;
    int expected;
};

class RemoteConfigPrecedence : public RemoteConfigTest, public ::testing::WithParamInterface<GetterCase> {};

TEST_P(RemoteConfigPrecedence, GetIntAnswersServiceThenCacheThenDefault) {
    const GetterCase& c = GetParam();
    // Stored in every row, also with the cache off, so a -1 there shows that the entry was ignored
    // and not that it was absent.
    PlayerPrefs::SetString(CacheRemoteConfig::PREF_KEY, kStored);
    Serve({{"both", "11"}, {"remote_only", "12"}});
    StartServices(c.cache);
    // Before the fetch has ended.
    log.Clear();
    // The default -1 is neither a stored nor a served value, so getting it back means that no
    // source answered.
    const int before = FirebaseRemoteConfigHelper::GetInt(c.key, -1);
    EXPECT_TRUE(log.Contains(LogType::Log, kNotInitialized));
    // Before the fetch only the cache can answer. With it on, "both" gives 8 and "cached_only"
    // gives 7; a key outside the stored text, or a cache that is off, gives -1.
    const bool cached = c.cache == Cache::Yes && std::string(c.key) != "remote_only" && std::string(c.key) != "neither";
    EXPECT_EQ(before, cached ? (std::string(c.key) == "both" ? 8 : 7) : -1);

    // Set after the helper has started but before the fetch is waited for, so the reads above are
    // the same for rows that succeed and rows that fail.
    if (!c.fetchSucceeds) device().fetchFailure = Sdk::FetchFailure::OtherError;
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt(c.key, -1), c.expected);
}

// The lambda at the end makes each row's name the suffix of its test name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteConfigPrecedence,
                         ::testing::Values(
                             // A successful fetch answers the service's value, or its static 0 for a key it lacks,
                             // whatever the cache and the default say.
                             GetterCase{"fetched_remote_key", true, Cache::Yes, "both", 11},
                             GetterCase{"fetched_key_only_cached", true, Cache::Yes, "cached_only", 0},
                             GetterCase{"fetched_key_nowhere", true, Cache::No, "neither", 0},
                             GetterCase{"fetched_without_cache", true, Cache::No, "remote_only", 12},
                             // A failed fetch keeps the cache (when on) and the caller's default.
                             GetterCase{"failed_cached", false, Cache::Yes, "cached_only", 7},
                             GetterCase{"failed_cache_off", false, Cache::No, "cached_only", -1},
                             GetterCase{"failed_not_cached", false, Cache::Yes, "remote_only", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key that the fetch did not supply reads as the shipped asset's value; one that the asset
// lacks too reads as the service's static value.
TEST_F(RemoteConfigTest, FetchedUndefinedKeysReadAsTheShippedDefaultsThenStaticValues) {
    Serve({{"x", "1"}, {"open_ad_type", "2"}});
    StartServices(Cache::Yes);
    ASSERT_TRUE(WaitForFetch());
    // The defaults passed here and in the next three reads differ from the expected answers, so
    // falling back to the caller's default would fail the test.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("complete_level", -1), 2);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("first_win_stage_show_ads", -1), 4);
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("enable_gdpr", false));
    EXPECT_FALSE(FirebaseRemoteConfigHelper::GetBool("show_policy", true));
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("open_ad_type", -1), 2);  // fetched wins
    // The refreshed cache holds what the fetch supplied, not the shipped defaults.
    EXPECT_EQ(PlayerPrefs::GetString(CacheRemoteConfig::PREF_KEY),
              R"({"configData":{"x":{"Key":"x","Data":"1"},"open_ad_type":{"Key":"open_ad_type","Data":"2"}}})");
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetString("ads_booster_config", "dflt"), "");
    // The caller's 2.5 is ignored: once a fetch has succeeded, a key that is found nowhere reads
    // as 0, not as the default.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetFloat("f", 2.5f), 0.0f);
    // Without a default the result still holds a value, so after a successful fetch nullopt cannot
    // be used to detect a missing key.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetString("ads_booster_info", std::nullopt), std::optional<std::string>(""));
}

TEST_F(RemoteConfigTest, GetIntKeepsTheLow32BitsAndGetFloatNarrows) {
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits leaves 1. An integer value that is too
    // large is therefore shortened and not answered with the default.
    Serve({{"big", "4294967297"}, {"ratio", "0.1"}});
    StartServices(Cache::No);
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("big", 0), 1);
    // Compared with 0.1f and not 0.1, since the two differ once a float is widened to double.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetFloat("ratio", 0.0f), 0.1f);
}

// The fetch replaces the entry and does not merge into it: "cached_only" and "both" disappear, and
// the new keys stand in the order in which they were served.
TEST_F(RemoteConfigTest, SuccessfulFetchReplacesTheStoredCacheInServiceOrder) {
    PlayerPrefs::SetString(CacheRemoteConfig::PREF_KEY, kStored);
    Serve({{"time_between_inter_sec", "30"}, {"enable_gdpr", "false"}});
    StartServices(Cache::Yes);
    ASSERT_TRUE(WaitForFetch());
    EXPECT_TRUE(FirebaseRemoteConfigHelper::HasInitialized(false));
    EXPECT_EQ(PlayerPrefs::GetString(CacheRemoteConfig::PREF_KEY),
              R"({"configData":{"time_between_inter_sec":{"Key":"time_between_inter_sec","Data":"30"},)"
              R"("enable_gdpr":{"Key":"enable_gdpr","Data":"false"}}})");
    // The next launch reads it back.
    PlayerPrefs::Save();
    Restart();
    CreateFacade();
    CreateRemoteConfig(Cache::Yes);
    // This launch does not wait for its fetch, so the 30 comes from the stored text. The old key
    // "cached_only" is gone and gives the caller's 1.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("time_between_inter_sec", 1), 30);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("cached_only", 1), 1);
}

TEST_F(RemoteConfigTest, CacheOffIsNeitherReadNorWritten) {
    PlayerPrefs::SetString(CacheRemoteConfig::PREF_KEY, kStored);
    Serve({{"both", "11"}});
    StartServices(Cache::No);
    // The stored text has 8 for this key, but with the cache off the caller's default answers.
    // After the successful fetch the entry must still be the old text, not one holding 11.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("both", -1), -1);
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(PlayerPrefs::GetString(CacheRemoteConfig::PREF_KEY), kStored);
}

TEST_F(RemoteConfigTest, FirstLaunchSeedsTheCacheFromTheAssetInMemoryOnly) {
    // An open fetch keeps the getters on the cache, so the answers below show the seeded values
    // and not fetched ones.
    device().fetchLatency = 100;  // the fetch stays open
    StartServices(Cache::Yes);
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("complete_level", 9), 2);
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("is_require_internet", false));
    // Before a fetch has succeeded, a key missing from the seeded cache gives the caller's
    // default, unlike the static value given afterwards.
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("not_in_asset", 9), 9);
    // These frames give the helper time to run. The entry must still be missing, since it is a
    // successful fetch that writes it and not the seeding.
    Frames(30);
    EXPECT_FALSE(PlayerPrefs::HasKey(CacheRemoteConfig::PREF_KEY));
}

TEST_F(RemoteConfigTest, AStoredEmptyOrUnreadableCacheIsSeededFromTheAsset) {
    auto asset = std::make_shared<DefaultConfigValue>();
    asset->configValues = {{"open_ad_type", "2"}};
    Resources::Register<DefaultConfigValue>("DefaultConfigValue", asset);
    // One text parses but holds no values, the other does not parse. Both count as having no
    // cache, so the asset's 2 answers and not the caller's 1.
    for (const char* stored : {R"({"configData":{}})", "{not json"}) {
        SCOPED_TRACE(stored);
        Restart();
        PlayerPrefs::SetString(CacheRemoteConfig::PREF_KEY, stored);
        device().fetchLatency = 100;
        StartServices(Cache::Yes);
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("open_ad_type", 1), 2);
    }
}

// A fetch that supplies nothing still rewrites the entry. By the rule of the test above, the next
// launch finds it empty and seeds from the asset again.
TEST_F(RemoteConfigTest, AFetchWithoutValuesStoresAnEmptyCache) {
    StartServices(Cache::Yes);
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(PlayerPrefs::GetString(CacheRemoteConfig::PREF_KEY), R"({"configData":{}})");
}

struct Outcome {
    int calls = 0;
    // Starts as true so that a check for failure cannot pass unless the listener was called. A
    // check for success therefore has to look at the call count as well.
    bool success = true;
};
// The listener keeps a reference to the outcome, so the outcome must live until the listener can
// no longer be called.
FirebaseRemoteConfigHelper::FetchListener Record(Outcome& o) {
    return [&o](Object*, bool success) {
        ++o.calls;
        o.success = success;
    };
}

TEST_F(RemoteConfigTest, ListenersHearAFirebaseStartFailureOnceAndNoFetchHappens) {
    device().dependencyStatus = Sdk::DependencyStatus::UnavailableOther;
    Outcome early, late;
    // Added before any helper exists: the listener is kept and called once the start has failed.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(Record(early));
    StartServices(Cache::Yes);
    // WaitForFetch reports that the attempt has ended, not that it succeeded, so it is true here
    // although nothing was fetched.
    ASSERT_TRUE(WaitForFetch());
    log.Clear();
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(Record(late));
    // Checked before any frame runs: a listener added after the failure is answered inside the
    // call. The 60 frames below show that the early one is not called a second time.
    EXPECT_EQ(late.calls, 1);
    EXPECT_TRUE(log.Contains(kNotInitialized));
    Frames(60);
    EXPECT_EQ(early.calls, 1);
    EXPECT_FALSE(early.success);
    EXPECT_FALSE(late.success);
    EXPECT_EQ(FirebaseSim::fetches(), 0);
}

TEST_F(RemoteConfigTest, AHelperCreatedAfterAFailedStartPublishesTheFailureAtOnce) {
    device().dependencyStatus = Sdk::DependencyStatus::UnavailableOther;
    CreateFacade();
    // As with the fetch, this is true once the start has ended, also when it ended in failure.
    ASSERT_TRUE(WaitForFirebase());
    Frames(2);
    Outcome heard;
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(Record(heard));
    CreateRemoteConfig(Cache::No);
    // Checked right after the helper's creation with no wait: the failure was already known, so
    // the listener is told at once.
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FALSE(heard.success);
}

TEST_F(RemoteConfigTest, ListenersHearASuccessOnceAndTheRoadRunsInOrder) {
    Outcome early;
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(Record(early));
    // The comma operator runs CreateFacade first and keeps the helper that CreateRemoteConfig
    // returns.
    auto* helper = (CreateFacade(), CreateRemoteConfig(Cache::No));
    ASSERT_TRUE(WaitForFetch());
    Frames(5);
    EXPECT_EQ(early.calls, 1);
    EXPECT_TRUE(early.success);
    ASSERT_TRUE(helper->firebaseInstanceId.has_value());
    // The search through the log at the end depends on this: an empty id would be found in every
    // line.
    EXPECT_FALSE(helper->firebaseInstanceId->empty());
    std::vector<std::string> road;
    // Other log lines are skipped, so this checks that the three steps each appear once and in
    // this order, whatever else is logged between them.
    for (const auto& l : log.lines())
        if (l.text == "Firebase ready: True" || l.text == "Fetching data..." || l.text == "Fetch async done")
            road.push_back(l.text);
    EXPECT_EQ(road, (std::vector<std::string>{"Firebase ready: True", "Fetching data...", "Fetch async done"}));
    // The installation id must not show up in any log line.
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find(*helper->firebaseInstanceId), std::string::npos);
}

TEST_F(RemoteConfigTest, AHelperCreatedAfterFirebaseIsReadyFetchesAtOnce) {
    Serve({{"complete_level", "3"}});
    CreateFacade();
    ASSERT_TRUE(WaitForFirebase());
    Frames(2);
    CreateRemoteConfig(Cache::No);
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("complete_level", 2), 3);
    // Exactly one fetch: finding Firebase ready at creation must not lead to a second one.
    EXPECT_EQ(FirebaseSim::fetches(), 1);
}

TEST_F(RemoteConfigTest, AFailedInstallationTokenLeavesItEmptyAndTheFetchGoesOn) {
    device().installationsResult = Sdk::TaskStatus::Faulted;
    auto* helper = (CreateFacade(), CreateRemoteConfig(Cache::No));
    ASSERT_TRUE(WaitForFetch());
    EXPECT_TRUE(FirebaseRemoteConfigHelper::HasInitialized(false));
    // The id is an extra. When it cannot be had the member stays without a value, and the fetch
    // still counts as successful.
    EXPECT_FALSE(helper->firebaseInstanceId.has_value());
}

struct ConversionCase {
    const char* stored;
    const char* message;
};

TEST_F(RemoteConfigTest, UnreadableCachedValuesAnswerTheDefaultWithTheConversionMessage) {
    const ConversionCase cases[] = {{"True", "ConfigValue 'True' is not a boolean value"},
                                    {"1", "ConfigValue '1' is not a boolean value"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Restart();
        PlayerPrefs::SetString(CacheRemoteConfig::PREF_KEY,
                               std::string(R"({"configData":{"enable_gdpr":{"Key":"enable_gdpr","Data":")") + c.stored +
                                   R"("},"open_ad_type":{"Key":"open_ad_type","Data":"abc"}}})");
        device().fetchLatency = 100;
        StartServices(Cache::Yes);
        log.Clear();
        // Asked with both defaults, so the answer is shown to follow the caller and not to be a
        // fixed false. The capitalised "True" and the number "1" are both refused as booleans.
        EXPECT_FALSE(FirebaseRemoteConfigHelper::GetBool("enable_gdpr", false));
        EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("enable_gdpr", true));
        EXPECT_TRUE(log.Contains(LogType::Warning, c.message));
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("open_ad_type", 1), 1);
        EXPECT_TRUE(log.Contains(LogType::Warning, "ConfigValue 'abc' is not an integer value"));
    }
}

// A served value that cannot be converted is treated differently from a missing key: it gives the
// default and logs a warning, where a missing key would read as its static value.
TEST_F(RemoteConfigTest, UnreadableRemoteValuesAnswerTheDefault) {
    Serve({{"is_require_internet", "True"}, {"first_win_stage_show_ads", "abc"}});
    StartServices(Cache::No);
    ASSERT_TRUE(WaitForFetch());
    EXPECT_TRUE(FirebaseRemoteConfigHelper::GetBool("is_require_internet", true));
    EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("first_win_stage_show_ads", 4), 4);
    EXPECT_TRUE(log.Contains("ConfigValue 'True' is not a boolean value"));
}

// Fetching alone is not enough. If activation fails, listeners hear false, the getter stays on the
// cached 8 instead of the served 11, and the stored text is left as it was.
TEST_F(RemoteConfigTest, AFaultedOrCancelledActivationIsAFailedFetch) {
    for (auto result : {Sdk::TaskStatus::Faulted, Sdk::TaskStatus::Canceled}) {
        SCOPED_TRACE(static_cast<int>(result));
        Restart();
        PlayerPrefs::SetString(CacheRemoteConfig::PREF_KEY, kStored);
        Serve({{"both", "11"}});
        device().activateResult = result;
        Outcome heard;
        FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(Record(heard));
        StartServices(Cache::Yes);
        ASSERT_TRUE(WaitForFetch());
        EXPECT_EQ(heard.calls, 1);
        EXPECT_FALSE(heard.success);
        EXPECT_TRUE(log.Contains(
            "Fetch async failed. Either because Firebase fetch failed or an exception was thrown in callbacks"));
        EXPECT_EQ(FirebaseRemoteConfigHelper::GetInt("both", -1), 8);
        EXPECT_EQ(PlayerPrefs::GetString(CacheRemoteConfig::PREF_KEY), kStored);
    }
}

TEST_F(RemoteConfigTest, FetchErrorsAreReportedByTheirCode) {
    // Code 1: an analytics event with the message.
    device().fetchFailure = Sdk::FetchFailure::FirebaseError;
    device().fetchErrorCode = 1;
    device().fetchErrorMessage = "throttled";
    StartServices(Cache::No);
    ASSERT_TRUE(WaitForFetch());
    EXPECT_FALSE(FirebaseRemoteConfigHelper::HasInitialized(false));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Firebase Error: code 1, throttled"));
    auto events = FirebaseSim::events();
    // Stops the test here if there is no event, since the next lines index into the list.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "FirebaseRCH_Fetch_ErrorCode_1");
    EXPECT_EQ(events[0].parameters[0].name, "message");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "throttled");
    // Code 1 goes to analytics alone; the crash log has to stay empty.
    EXPECT_TRUE(FirebaseSim::crashLog().empty());

    // Another code: a crash-report line and a non-fatal report, also on the console.
    Restart();
    device().fetchFailure = Sdk::FetchFailure::FirebaseError;
    device().fetchErrorCode = 2;
    device().fetchErrorMessage = "no network";
    StartServices(Cache::No);
    ASSERT_TRUE(WaitForFetch());
    // The line with the code comes first, then the non-fatal report with the bare message.
    EXPECT_EQ(FirebaseSim::crashLog(),
              (std::vector<std::string>{"Firebase Error: code 2, no network", "non-fatal: no network"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "no network"));
    // This also shows that the event from the first half did not outlive the restart.
    EXPECT_TRUE(FirebaseSim::events().empty());
}

TEST_F(RemoteConfigTest, CacheExpirationIsZeroInDevelopmentAndTwelveHoursInRelease) {
    for (bool development : {true, false}) {
        Build(development);
        StartServices(Cache::No);
        ASSERT_TRUE(WaitForFetch());
        // Given in seconds: 12 * 3600 = 43200.
        EXPECT_EQ(FirebaseSim::lastFetchCacheExpiration(), development ? 0.0 : 43200.0);
    }
}

TEST_F(RemoteConfigTest, ASecondCopyIsDestroyedAndFetchesNothing) {
    auto* first = (CreateFacade(), CreateRemoteConfig(Cache::No));
    // The reference turns false when its object is destroyed, which is how the end of the test
    // sees that the whole copy is gone and not just its component.
    Ref<GameObject> copy(GameObject::Create("copy"));
    copy->AddComponent<FirebaseRemoteConfigHelper>();
    ASSERT_TRUE(WaitForFetch());
    Frames(30);
    EXPECT_EQ(FirebaseRemoteConfigHelper::_instance.get(), first);
    EXPECT_FALSE(copy);
    EXPECT_EQ(FirebaseSim::fetches(), 1);
}

TEST_F(RemoteConfigTest, InstanceCreatesATemporaryHelperWhenThereIsNone) {
    CreateFacade();
    FirebaseRemoteConfigHelper* made = FirebaseRemoteConfigHelper::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "FirebaseRemoteConfigHelper Temp");
    // A helper made on demand runs with the cache off, so it neither reads nor writes the stored
    // entry.
    EXPECT_EQ(made->_cacheConfig, Cache::No);
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "No FirebaseRemoteConfigHelper instance found, new instance will be created."));
    ASSERT_TRUE(WaitForFetch());
    EXPECT_TRUE(FirebaseRemoteConfigHelper::HasInitialized(false));
}

}  // namespace
