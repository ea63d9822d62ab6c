#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace Engine;
using namespace EngineTesting;

namespace {
class Prefs : public EngineTest {};

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST_F(Prefs, ValuesSurviveARestartThroughTheWriteBehind) {
    PlayerPrefs::SetInt("OPEN_COUNT", 3);
    PlayerPrefs::SetFloat("SFX_VOLUME", 0.25f);
    PlayerPrefs::SetString("USER_DATA", "{\"stageId\":7}");
    Frames(1);  // end-of-frame write, no explicit save
    EXPECT_EQ(PlayerPrefs::saveCount(), 0);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("OPEN_COUNT"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("USER_DATA"), "{\"stageId\":7}");
    EXPECT_EQ(PlayerPrefs::GetInt("SFX_VOLUME", -1), -1);  // stored as float: an int read answers the default
}

TEST_F(Prefs, DeleteAndHasKey) {
    PlayerPrefs::SetInt("A", 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("A"));
    PlayerPrefs::DeleteKey("A");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_EQ(PlayerPrefs::GetInt("A", 9), 9);
}

TEST_F(Prefs, SaveWritesAtOnceAndLeavesNoTempFile) {
    PlayerPrefs::SetInt("A", 5);
    PlayerPrefs::Save();
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath()));
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    EXPECT_EQ(PlayerPrefs::saveCount(), 1);
}

// Another process writing the same data folder has its own temporary file: one in the way under
// the name a single shared temporary would have does not stop this one.
TEST_F(Prefs, AnotherWritersTemporaryFileIsNotShared) {
    std::filesystem::create_directories(PlayerPrefs::FilePath() + ".tmp");
    PlayerPrefs::SetInt("A", 5);
    PlayerPrefs::Save();
    EXPECT_FALSE(log.Contains(LogType::Error, "PlayerPrefs"));
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 5);
}

// A store that cannot be written (here its folder is a file) is retried after a growing pause and
// each kind of failure is logged once; the values stay in memory and reach the file once it can
// be written again.
TEST_F(Prefs, AnUnwritableStoreIsRetriedWithAPauseAndLoggedOnce) {
    const std::string blocker = dataDir + "/blocker";
    WriteFile(blocker, "a file where the data folder should be");
    options.dataDir = blocker + "/data";
    Restart();
    for (int i = 0; i < 300; ++i) {
        PlayerPrefs::SetInt("STAGE", i);
        Frames(1);
    }
    EXPECT_EQ(log.Count("the store cannot be written"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("STAGE"), 299);
    std::filesystem::remove(blocker);
    EXPECT_TRUE(RunUntil([] { return std::filesystem::exists(PlayerPrefs::FilePath()); }, 1300));
    EXPECT_TRUE(log.Contains("the store is written again"));
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("STAGE"), 299);
}

class BadStore : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadStore, UnreadableStoreIsKeptAsideAndTheGameStartsFromDefaults) {
    const std::string path = PlayerPrefs::FilePath();
    WriteFile(path, GetParam());
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("OPEN_COUNT", 0), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "PlayerPrefs"));
    EXPECT_TRUE(std::filesystem::exists(path + ".unreadable"));
    PlayerPrefs::SetInt("OPEN_COUNT", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("OPEN_COUNT", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadStore,
                         ::testing::Values("{\"OPEN_COUNT\":{\"t\":\"i\",\"v\":4", "garbage \x01\x02", "[1,2,3]"));

// A store with one entry its reader refuses next to a good one.
class BadEntry : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadEntry, IsDroppedAloneAndTheOtherEntriesKeepTheirValues) {
    const std::string path = PlayerPrefs::FilePath();
    WriteFile(path, std::string("{\"STAGE\":{\"t\":\"i\",\"v\":42},\"BAD\":") + GetParam() + "}");
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("STAGE"), 42);
    EXPECT_FALSE(PlayerPrefs::HasKey("BAD"));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"BAD\""));
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable"));
    // The next save writes only what the reader takes back.
    PlayerPrefs::Save();
    PlayerPrefs::Unload();
    log.Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("STAGE"), 42);
    EXPECT_FALSE(log.Contains(LogType::Error, "PlayerPrefs"));
}

INSTANTIATE_TEST_SUITE_P(Entries, BadEntry,
                         ::testing::Values("{\"t\":\"f\",\"v\":1e39}", "{\"t\":\"f\",\"v\":-1e39}",
                                           "{\"t\":\"f\",\"v\":null}", "{\"t\":\"i\",\"v\":\"four\"}",
                                           "{\"t\":\"i\",\"v\":2147483648}", "{\"t\":\"i\",\"v\":-2147483649}",
                                           "{\"t\":\"i\",\"v\":18446744073709551615}", "{\"t\":\"i\",\"v\":1.5}",
                                           "{\"t\":\"x\",\"v\":1}", "{\"t\":1,\"v\":1}", "{\"v\":1}", "7"));

TEST_F(Prefs, NonFiniteFloatsAreRefusedAndTheStoreStaysReadable) {
    PlayerPrefs::SetInt("STAGE", 42);
    PlayerPrefs::SetFloat("VOLUME", 0.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        PlayerPrefs::SetFloat("VOLUME", bad);
        PlayerPrefs::SetFloat("OTHER", bad);
    }
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VOLUME"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("OTHER"));
    EXPECT_TRUE(log.Contains(LogType::Error, "non-finite"));
    PlayerPrefs::Save();
    PlayerPrefs::Unload();
    log.Clear();
    EXPECT_EQ(PlayerPrefs::GetInt("STAGE"), 42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VOLUME"), 0.5f);
    EXPECT_FALSE(log.Contains(LogType::Error, "PlayerPrefs"));
}

// A damaged store gives back every entry that still reads; a copy of the damaged file is kept
// under a name of its own and the damage is logged.
struct Damaged {
    const char* what;
    const char* text;
    std::vector<std::pair<std::string, int>> kept;  // entries read back
    std::vector<std::string> lost;                  // entries that cannot be read back
};

class DamagedStore : public EngineTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedStore, KeepsEveryEntryThatReadsAndACopyOfTheFile) {
    const std::string path = PlayerPrefs::FilePath();
    WriteFile(path, GetParam().text);
    PlayerPrefs::Unload();
    for (const auto& [key, value] : GetParam().kept) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
    for (const auto& key : GetParam().lost) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(LogType::Error, "could not be read whole"));
    std::ifstream copy(path + ".unreadable", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), GetParam().text);
    // What was read is written back whole and reads without an error.
    PlayerPrefs::Save();
    PlayerPrefs::Unload();
    log.Clear();
    for (const auto& [key, value] : GetParam().kept) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
    EXPECT_FALSE(log.Contains(LogType::Error, "PlayerPrefs"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    ::testing::Values(
        Damaged{"the last brace missing",
                R"({"A":{"t":"i","v":1},"STAGE":{"t":"i","v":23})",
                {{"A", 1}, {"STAGE", 23}},
                {}},
        Damaged{"cut inside an entry", R"({"A":{"t":"i","v":1},"STAGE":{"t":"i","v":2)", {{"A", 1}}, {"STAGE"}},
        Damaged{"cut inside a text", R"({"A":{"t":"i","v":1},"S":{"t":"s","v":"ab\"c)", {{"A", 1}}, {"S"}},
        Damaged{"junk after the entries", "{\"A\":{\"t\":\"i\",\"v\":1}} \x01junk", {{"A", 1}}, {}},
        Damaged{"junk between entries", R"({"A":{"t":"i","v":1} ## "B":{"t":"i","v":2}})", {{"A", 1}}, {"B"}},
        Damaged{"a key stored twice", R"({"STAGE":{"t":"i","v":23},"STAGE":{"t":"s","v":"x"}})", {{"STAGE", 23}}, {}}));

TEST_F(Prefs, EachDamagedStoreKeepsItsOwnCopy) {
    const std::string path = PlayerPrefs::FilePath();
    const std::string first = R"({"A":{"t":"i","v":1})", second = "junk";
    WriteFile(path, first);
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
    WriteFile(path, second);
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    for (const auto& [name, text] : {std::pair{".unreadable", first}, std::pair{".unreadable.1", second}}) {
        std::ifstream copy(path + name, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), text) << name;
    }
}

// A write cut short by a kill leaves its temporary file; the next start clears it. The file of
// a process that still runs is left alone.
TEST_F(Prefs, TemporaryFilesOfEndedWritersAreClearedAtTheNextStart) {
    const std::string path = PlayerPrefs::FilePath();
    std::filesystem::create_directories(dataDir);
    const std::string stale = path + ".tmp.2147483646", live = path + ".tmp.1";
    WriteFile(stale, "{\"A\":");
    WriteFile(live, "{}");
    PlayerPrefs::Unload();
    (void)PlayerPrefs::HasKey("A");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
}
