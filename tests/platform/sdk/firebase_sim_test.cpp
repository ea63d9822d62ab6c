#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/firebase_sdk.h"
#include "platform/json.h"
#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

// Tests that need frames, the data directory or the captured log use this fixture; plain
// conversions of a ConfigValue run without it.
class FirebaseSimTest : public EngineTesting::EngineTest {};

// An empty optional means that the conversion must throw FormatException, not that the result goes
// unchecked.
struct ConversionCase {
    const char* text;
    std::optional<int64_t> asLong;
    std::optional<double> asDouble;
    std::optional<bool> asBool;
};

TEST(ConfigValueTest, ConversionsAreStrictAndCultureInvariant) {
    // Numbers may have spaces around them but need a point as decimal sign. Booleans are exactly
    // "true" or "false" in lower case, so "True" and "1" are refused. "3.5" is a double and is not
    // rounded to a long.
    const ConversionCase cases[] = {
        {"30", 30, 30.0, std::nullopt},
        {"-7", -7, -7.0, std::nullopt},
        {" 12 ", 12, 12.0, std::nullopt},
        {"3.5", std::nullopt, 3.5, std::nullopt},
        {"3,5", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, true},
        {"false", std::nullopt, std::nullopt, false},
        {"True", std::nullopt, std::nullopt, std::nullopt},
        {"1", 1, 1.0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigValue v(c.text, ValueSource::RemoteValue);
        if (c.asLong) {
            EXPECT_EQ(v.LongValue(), *c.asLong);
        } else {
            EXPECT_THROW(v.LongValue(), FormatException);
        }
        if (c.asDouble) {
            EXPECT_DOUBLE_EQ(v.DoubleValue(), *c.asDouble);
        } else {
            EXPECT_THROW(v.DoubleValue(), FormatException);
        }
        if (c.asBool) {
            EXPECT_EQ(v.BooleanValue(), *c.asBool);
        } else {
            EXPECT_THROW(v.BooleanValue(), FormatException);
        }
        // The text comes back untouched, including the spaces of " 12 ".
        EXPECT_EQ(v.StringValue(), c.text);
    }
    try {
        // The row for "1" above already demands the throw; this pins the wording of its message.
        ConfigValue("1", ValueSource::RemoteValue).BooleanValue();
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "ConfigValue '1' is not a boolean value");
    }
}

// A key without a value converts to zero and false instead of throwing, unlike a remote value
// whose text does not fit.
TEST_F(FirebaseSimTest, UndefinedKeysHaveTheStaticValues) {
    ConfigValue v = FirebaseRemoteConfig::DefaultInstance()->GetValue("nothing_here");
    EXPECT_EQ(v.Source(), ValueSource::StaticValue);
    EXPECT_EQ(v.LongValue(), 0);
    EXPECT_EQ(v.DoubleValue(), 0.0);
    EXPECT_FALSE(v.BooleanValue());
    EXPECT_EQ(v.StringValue(), "");
}

TEST_F(FirebaseSimTest, RemoteValuesFileServesItsMembersAsTextsInFileOrder) {
    const std::string path = dataDir + "/remote.json";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(path) << R"({"z_text":"hello","a_int":30,"flag":true,"placement":{"k":[1,2]}})";
    ASSERT_TRUE(FirebaseSim::LoadRemoteValuesFile(path));
    auto* rc = FirebaseRemoteConfig::DefaultInstance();
    bool fetched = false, activated = false;
    // The outcome comes in a later frame, so the flag has to be awaited before the values are
    // looked at.
    rc->FetchAsync(0, [&](const TaskOutcome<NoResult>& t) { fetched = t.IsCompletedSuccessfully(); });
    EXPECT_TRUE(RunUntil([&] { return fetched; }));
    // Fetched values are not active until activated.
    EXPECT_EQ(rc->GetValue("a_int").Source(), ValueSource::StaticValue);
    rc->ActivateAsync([&](const TaskOutcome<bool>& t) { activated = t.IsCompletedSuccessfully() && t.result; });
    EXPECT_TRUE(RunUntil([&] { return activated; }));

    std::vector<std::pair<std::string, std::string>> all;
    // z_text comes before a_int here, which a container sorted by key would turn round.
    for (const auto& [k, v] : rc->AllValues()) all.emplace_back(k, v.StringValue());
    // Strings lose their quotes, numbers and booleans become their JSON spelling, and an object is
    // written as compact JSON.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"z_text", "hello"}, {"a_int", "30"}, {"flag", "true"}, {"placement", R"({"k":[1,2]})"}};
    EXPECT_EQ(all, expected);
    EXPECT_EQ(rc->GetValue("a_int").LongValue(), 30);
    EXPECT_TRUE(rc->GetValue("flag").BooleanValue());
}

// A rejected value is named in the error, cut to a sensible length.
TEST(ConfigValueTest, ARejectedValueIsCutInItsError) {
    // 50 * 1024 * 1024 is the 52428800 named in the message: the error keeps the beginning of the
    // value and its full length, yet stays under 300 characters.
    const std::string huge(50 * 1024 * 1024, 'x');
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (auto convert :
         {+[](const ConfigValue& v) { (void)v.LongValue(); }, +[](const ConfigValue& v) { (void)v.DoubleValue(); },
          +[](const ConfigValue& v) { (void)v.BooleanValue(); }}) {
        try {
            convert(ConfigValue(huge, ValueSource::RemoteValue));
            ADD_FAILURE() << "no error";
        } catch (const FormatException& e) {
            const std::string what = e.what();
            EXPECT_LT(what.size(), 300u);
            EXPECT_NE(what.find("xxxxxxxx... (52428800 characters)"), std::string::npos) << what;
        }
    }
}

TEST_F(FirebaseSimTest, UnreadableRemoteValuesFileIsRefusedWithAnError) {
    EXPECT_FALSE(FirebaseSim::LoadRemoteValuesFile(dataDir + "/missing.json"));
    const std::string bad = dataDir + "/bad.json";
    std::ofstream(bad) << "[1,2]";
    EXPECT_FALSE(FirebaseSim::LoadRemoteValuesFile(bad));
    EXPECT_TRUE(log.Contains(LogType::Error, "Remote values file"));
    EXPECT_FALSE(FirebaseSim::LoadRemoteValuesFile("/dev/zero"));  // endless: read up to its cap only
    EXPECT_TRUE(log.Contains(LogType::Error, "/dev/zero: larger than"));
    EXPECT_TRUE(FirebaseSim::settings().remoteValues.empty());
}

// A value nested 100,000 deep would overflow the stack when it is written out as text.
TEST_F(FirebaseSimTest, DeeplyNestedRemoteValueIsRefusedNamingTheFile) {
    const std::string deep = dataDir + "/deep.json";
    // The brackets balance, so depth is the only reason to refuse the file. The harmless "ok"
    // member must not be kept either, as the empty settings below confirm.
    std::ofstream(deep) << "{\"ok\":\"1\",\"v\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    EXPECT_FALSE(FirebaseSim::LoadRemoteValuesFile(deep));
    EXPECT_TRUE(log.Contains(LogType::Error, deep));
    EXPECT_TRUE(log.Contains(LogType::Error, "nested deeper than"));
    EXPECT_TRUE(FirebaseSim::settings().remoteValues.empty());
}

TEST_F(FirebaseSimTest, FailuresComeWithTheirErrorCodeOnTheSdkThread) {
    FirebaseSim::settings().fetchFailure = FetchFailure::FirebaseError;
    FirebaseSim::settings().fetchErrorCode = 2;
    std::optional<int> code;
    std::atomic<bool> done{false};
    FirebaseRemoteConfig::DefaultInstance()->FetchAsync(0, [&](const TaskOutcome<NoResult>& t) {
        try {
            // The failure is carried in the outcome instead of thrown at the caller; rethrowing it
            // gives back its type and with it the error code.
            std::rethrow_exception(t.exception);
        } catch (const FirebaseException& e) {
            code = e.ErrorCode();
        }
        // Set last: the test looks at code only after it has seen done, so the value is complete
        // even when the callback runs on another thread.
        done = true;
    });
    EXPECT_TRUE(RunUntil([&] { return done.load(); }));
    EXPECT_EQ(code, 2);
}

TEST_F(FirebaseSimTest, AnalyticsEventsAreJsonLinesWithTypedParametersAndTime) {
    Frames(3);
    FirebaseAnalytics::LogEvent("Gameplay_Win_Stage_3", {Parameter("stage_id", "3"), Parameter("wrong_line", 2),
                                                         Parameter("play_time_sec", 12.5)});
    FirebaseAnalytics::LogEvent("Main_Show");
    std::ifstream in(std::filesystem::path(dataDir) / "analytics.jsonl");
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // Two events make exactly two lines, so a third read has to fail.
    EXPECT_FALSE(std::getline(in, extra));
    auto a = JsonUtil::Parse(first);
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)["name"], "Gameplay_Win_Stage_3");
    // The parameters keep their order and type: "3" stays a string, 2 an integer and 12.5 a
    // fraction.
    EXPECT_EQ(JsonUtil::Dump((*a)["params"]), R"({"stage_id":"3","wrong_line":2,"play_time_sec":12.5})");
    // Three frames at 60 per second put the event at 0.05 seconds.
    EXPECT_NEAR((*a)["time"].get<double>(), 3.0 / 60.0, 1e-9);
    auto b = JsonUtil::Parse(second);
    ASSERT_TRUE(b);
    // An event without parameters still carries an empty object, so a reader can rely on the
    // member being there.
    EXPECT_EQ(JsonUtil::Dump((*b)["params"]), "{}");
}

// An event log that cannot be written is warned about once, not at every event, and written
// again once it can be.
TEST_F(FirebaseSimTest, AnUnwritableEventLogIsWarnedAboutOnce) {
    const auto file = std::filesystem::path(dataDir) / "analytics.jsonl";
    std::filesystem::create_directories(file);  // a folder where the file should be
    for (int i = 0; i < 5; ++i) FirebaseAnalytics::LogEvent("Main_Show");
    Frames(2);
    EXPECT_EQ(log.Count("Could not append to"), 1);
    std::filesystem::remove(file);
    FirebaseAnalytics::LogEvent("Main_Show");
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    FirebaseAnalytics::LogEvent("Main_Show");
    Frames(2);
    EXPECT_EQ(log.Count("Could not append to"), 2);
}

}  // namespace
