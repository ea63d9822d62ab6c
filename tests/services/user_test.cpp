// The player profile: fresh values, the stored text, items, and reading damaged stored data.
#include "services/User.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "services/ShopItemData.h"
#include "services/UserTitle.h"
#include "tests/support/EngineFixture.h"

using Engine::PlayerPrefs;

namespace {

// Compared as exact text, so the order of the members is part of what is checked. Texture_00 is
// equipped without being listed among the owned items.
const char* kFreshProfile =
    R"({"stageId":1,"ownItems":{"Pencil_00":1},"equipItems":{"Pencil":"Pencil_00","Texture":"Texture_00"},"rank":0,"titleProgress":0})";

class UserTest : public EngineTesting::EngineTest {
protected:
    static std::string Stored() { return PlayerPrefs::GetString(User::USER_DATA, "<none>"); }
};

TEST_F(UserTest, FreshProfileStaysInMemoryUntilTheFirstChange) {
    EXPECT_EQ(User::StageId(), 1);
    EXPECT_EQ(User::Rank(), 0);
    EXPECT_EQ(User::TitleProgress(), 0);
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), "Pencil_00");
    EXPECT_EQ(User::GetEquipItem(ItemType::Texture), "Texture_00");  // equipped, not owned
    EXPECT_EQ(User::GetEquipItem(ItemType::None), "");
    EXPECT_EQ(User::GetAmountItem("Pencil_00"), 1);
    Frames(2);
    // Reading builds the fresh profile in memory but leaves the store without an entry.
    EXPECT_FALSE(PlayerPrefs::HasKey(User::USER_DATA));

    const int saves = PlayerPrefs::saveCount();
    // The value is the one the profile already has. Setting it still writes the entry, so a setter
    // does not skip equal values.
    User::SetStageId(1);
    EXPECT_EQ(Stored(), kFreshProfile);
    User::AddItem("Pencil_01");
    User::SetRank(2);
    EXPECT_EQ(PlayerPrefs::saveCount(), saves);  // the profile never forces the store to disk
}

TEST_F(UserTest, GetAmountItemAddsTheIdWithoutSaving) {
    // Asking for an unknown id adds it with amount 0 in memory. The entry is not written now, but
    // the zeros go out with the next change, as the text compared below shows.
    EXPECT_EQ(User::GetAmountItem("Texture_00"), 0);
    EXPECT_EQ(User::GetAmountItem("Texture_04"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(User::USER_DATA));
    User::AddItem("Pencil_02");
    User::AddItem("Pencil_02");
    EXPECT_EQ(User::GetAmountItem("Pencil_02"), 2);
    // Ids keep the order in which they were first asked for or added, so Pencil_02 comes after the
    // two zero entries.
    EXPECT_EQ(Stored(), R"({"stageId":1,"ownItems":{"Pencil_00":1,"Texture_00":0,"Texture_04":0,"Pencil_02":2},)"
                        R"("equipItems":{"Pencil":"Pencil_00","Texture":"Texture_00"},"rank":0,"titleProgress":0})");
}

// Checking an item looks up the entry named after its type and compares the ids, so the same id
// under another type does not count as equipped.
TEST_F(UserTest, EquippedItemsAreKeyedByTypeName) {
    struct Case {
        ShopItemData item;
        bool equipped;
    } cases[] = {
        {{"Pencil_00", ItemType::Pencil, 0, 0, 1}, true},
        {{"Pencil_01", ItemType::Pencil, 1, 0, 3}, false},
        {{"pencil_00", ItemType::Pencil, 0, 0, 1}, false},  // exact text
        {{"Texture_00", ItemType::Texture, 0, 0, 1}, true},
        {{"Pencil_00", ItemType::None, 0, 0, 1}, false},  // no entry for "None"
    };
    for (const auto& c : cases) EXPECT_EQ(User::CheckEquipItem(c.item), c.equipped) << c.item.ItemID();

    ShopItemData blue("Texture_02", ItemType::Texture, 2, 0, 10);
    User::SetEquipItem(blue);  // not owned: nothing checks
    EXPECT_TRUE(User::CheckEquipItem(blue));
    // Nothing refuses the type None: it gets an entry of its own, added after the two existing
    // ones.
    User::SetEquipItem(ItemType::None, "Pencil_03");
    EXPECT_EQ(
        Stored(),
        R"({"stageId":1,"ownItems":{"Pencil_00":1},"equipItems":{"Pencil":"Pencil_00","Texture":"Texture_02","None":"Pencil_03"},)"
        R"("rank":0,"titleProgress":0})");
}

TEST_F(UserTest, StoredRecordIsReadByMemberName) {
    // The members stand in another order than the one the profile writes, so reading by position
    // would mix them up.
    PlayerPrefs::SetString(User::USER_DATA,
                           R"({"rank":3,"titleProgress":2,"equipItems":{"Texture":"Texture_03","Pencil":"Pencil_04"},)"
                           R"("ownItems":{"Pencil_04":1},"stageId":17})");
    EXPECT_EQ(User::StageId(), 17);
    EXPECT_EQ(User::Rank(), 3);
    EXPECT_EQ(User::TitleProgress(), 2);
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), "Pencil_04");
    EXPECT_EQ(User::GetAmountItem("Pencil_00"), 0);  // the fresh values are not applied to a stored record
    // Needed because the reads above changed only the profile in memory.
    User::Save();
    // The top-level members return to their fixed order, while equipItems keeps the order it was
    // read in. Pencil_00 appears with 0 because it was asked for above.
    EXPECT_EQ(
        Stored(),
        R"({"stageId":17,"ownItems":{"Pencil_04":1,"Pencil_00":0},"equipItems":{"Texture":"Texture_03","Pencil":"Pencil_04"},)"
        R"("rank":3,"titleProgress":2})");
}

// A record that can be read is not completed from the fresh profile: without equipItems no pencil
// is equipped, where a fresh profile would have Pencil_00.
TEST_F(UserTest, MissingMembersKeepTheirEmptyValues) {
    PlayerPrefs::SetString(User::USER_DATA, R"({"stageId":5})");
    EXPECT_EQ(User::StageId(), 5);
    EXPECT_EQ(User::Rank(), 0);
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), "");
    EXPECT_EQ(User::GetAmountItem("Pencil_00"), 0);
}

struct StageCase {
    const char* stored;
    int stageId;
};
// GoogleTest finds this overload by the argument's type and shows the stored text for a failing
// row; without it the struct would be printed as raw bytes.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.stored; }
class UserStageIdTest : public UserTest, public ::testing::WithParamInterface<StageCase> {};

// A level below 1 would ask for stage 0 at every launch: it reads as 1.
TEST_P(UserStageIdTest, LevelBelowOneReadsAsOne) {
    PlayerPrefs::SetString(User::USER_DATA, GetParam().stored);
    EXPECT_EQ(User::StageId(), GetParam().stageId);
}
// A missing level, 0 and -4 all read as 1, while 1 and 45 pass unchanged, so the limit works on
// one side only.
INSTANTIATE_TEST_SUITE_P(Stored, UserStageIdTest,
                         ::testing::Values(StageCase{R"({"rank":1})", 1}, StageCase{R"({"stageId":0})", 1},
                                           StageCase{R"({"stageId":-4})", 1}, StageCase{R"({"stageId":1})", 1},
                                           StageCase{R"({"stageId":45})", 45}));

class UserUnreadableTest : public UserTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UserUnreadableTest, KeepsTheTextAsideAndStartsFresh) {
    const std::string bad = GetParam();
    PlayerPrefs::SetString(User::USER_DATA, bad);
    EXPECT_EQ(User::StageId(), 1);
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), "Pencil_00");
    EXPECT_EQ(User::GetAmountItem("Pencil_00"), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "stored profile cannot be read"));
    // The copy is made while loading, before anything is changed, so the text is already kept when
    // the first change overwrites the entry.
    EXPECT_EQ(PlayerPrefs::GetString(User::USER_DATA_UNREADABLE), bad);

    User::SetStageId(2);  // the first change replaces the entry; the bad text stays aside
    EXPECT_EQ(PlayerPrefs::GetString(User::USER_DATA_UNREADABLE), bad);
    EXPECT_NE(Stored().find(R"("stageId":2)"), std::string::npos);
}
// The last two are valid JSON but not objects, so parsing without an error is not enough for a
// text to count as a profile.
INSTANTIATE_TEST_SUITE_P(Damaged, UserUnreadableTest,
                         ::testing::Values("{\"stageId\":3,", "not json at all", "[1,2,3]", "42"));

// One member that cannot be read takes its default; the rest of the profile is kept.
struct MemberCase {
    // The whole stored text, which is also what has to be found in the entry for unreadable data
    // afterwards.
    const char* stored;
    int stageId, rank, titleProgress;
    int pencil02;  // amount of "Pencil_02"
    const char* equippedPencil;
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.stored; }
class UserMemberTest : public UserTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(UserMemberTest, ABadMemberTakesItsDefaultAndTheOthersKeepTheirValues) {
    const MemberCase& c = GetParam();
    PlayerPrefs::SetString(User::USER_DATA, c.stored);
    EXPECT_EQ(User::StageId(), c.stageId);
    EXPECT_EQ(User::Rank(), c.rank);
    EXPECT_EQ(User::TitleProgress(), c.titleProgress);
    EXPECT_EQ(User::GetAmountItem("Pencil_02"), c.pencil02);
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), c.equippedPencil);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "part of the stored profile cannot be read"));
    // The full text is set aside even though most of its members were used, so the damaged part is
    // not lost at the next write.
    EXPECT_EQ(PlayerPrefs::GetString(User::USER_DATA_UNREADABLE), c.stored);
}
// The arguments are string literals that the compiler joins into one, so numbers are passed in
// quotes and a JSON string needs escaped quotes inside them. titleProgress is fixed at 2, which is
// why each row expects 2 there.
#define PROFILE(stage, rank, owned, equipped) \
    "{\"stageId\":" stage ",\"ownItems\":" owned ",\"equipItems\":" equipped ",\"rank\":" rank ",\"titleProgress\":2}"
// The stage is refused as a string, as a fraction (17.5) and when it does not fit an int (1e12),
// and reads as 1. An explicit null counts as damage too. The last two rows differ: a bad pencil
// inside equipItems leaves that slot empty, while an equipItems that is no object at all falls
// back to the fresh Pencil_00.
INSTANTIATE_TEST_SUITE_P(
    Damaged, UserMemberTest,
    ::testing::Values(
        MemberCase{PROFILE("\"7\"", "3", "{\"Pencil_02\":1}", "{\"Pencil\":\"Pencil_02\"}"), 1, 3, 2, 1, "Pencil_02"},
        MemberCase{PROFILE("17.5", "3", "{\"Pencil_02\":1}", "{\"Pencil\":\"Pencil_02\"}"), 1, 3, 2, 1, "Pencil_02"},
        MemberCase{PROFILE("1e12", "3", "{\"Pencil_02\":1}", "{\"Pencil\":\"Pencil_02\"}"), 1, 3, 2, 1, "Pencil_02"},
        MemberCase{PROFILE("17", "1.5", "{\"Pencil_02\":1}", "{\"Pencil\":\"Pencil_02\"}"), 17, 0, 2, 1, "Pencil_02"},
        MemberCase{PROFILE("17", "null", "{\"Pencil_02\":1}", "{\"Pencil\":\"Pencil_02\"}"), 17, 0, 2, 1, "Pencil_02"},
        MemberCase{PROFILE("17", "3", "[\"Pencil_02\"]", "{\"Pencil\":\"Pencil_02\"}"), 17, 3, 2, 0, "Pencil_02"},
        MemberCase{PROFILE("17", "3", "{\"Pencil_02\":\"one\",\"Pencil_03\":1}", "{\"Pencil\":\"Pencil_02\"}"), 17, 3,
                   2, 0, "Pencil_02"},
        MemberCase{PROFILE("17", "3", "{\"Pencil_02\":1}", "{\"Pencil\":5}"), 17, 3, 2, 1, ""},
        MemberCase{PROFILE("17", "3", "{\"Pencil_02\":1}", "\"Pencil_02\""), 17, 3, 2, 1, "Pencil_00"}));
#undef PROFILE

// A whole number written as 17.0 is the number 17, not a damaged member.
TEST_F(UserTest, IntegralNumbersReadAsIntegers) {
    PlayerPrefs::SetString(User::USER_DATA, R"({"stageId":17.0,"ownItems":{"Pencil_02":2.0},"rank":3.0})");
    EXPECT_EQ(User::StageId(), 17);
    EXPECT_EQ(User::GetAmountItem("Pencil_02"), 2);
    EXPECT_EQ(User::Rank(), 3);
    // Reading 17.0 must not be reported either: an error line naming the profile would mean that
    // the value was treated as damaged.
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "User"));
}

// Whatever id was written is read back: an owned or equipped item survives a restart (ids are
// checked where they become resource paths, not here).
TEST_F(UserTest, ItemIdsAreKeptAsWrittenAcrossARestart) {
    // Path parts, a space, a slash, letters outside ASCII and a double quote. The last needs
    // escaping in the stored JSON, or the profile could not be read again.
    const std::string odd[] = {"../Stage_1", "Texture 03", "a/b", "\u00e9t\u00e9", "x\"y"};
    for (const std::string& id : odd) User::AddItem(id, 2);
    User::SetEquipItem(ItemType::Pencil, odd[0]);
    User::SetEquipItem(ItemType::Texture, odd[1]);
    PlayerPrefs::Save();
    Restart();
    for (const std::string& id : odd) EXPECT_EQ(User::GetAmountItem(id), 2) << id;
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), odd[0]);
    EXPECT_EQ(User::GetEquipItem(ItemType::Texture), odd[1]);
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "User"));
}

// A profile entry of another kind than text (the store was edited or damaged) is no profile:
// the game starts fresh, says so, and keeps what was stored.
TEST_F(UserTest, AProfileEntryOfAnotherKindIsLoggedAndKept) {
    // Each pair holds a way to store a number and the text under which that number must be kept
    // afterwards.
    for (const auto& [set, kept] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[] { PlayerPrefs::SetInt(User::USER_DATA, 5); }, "5"},
             {[] { PlayerPrefs::SetFloat(User::USER_DATA, 2.5f); }, "2.5"}}) {
        // Starts a new launch in each pass, so that the profile is loaded from the entry set next
        // and not kept from the pass before.
        Restart();
        set();
        EXPECT_EQ(User::StageId(), 1);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "stored profile is not a text")) << kept;
        EXPECT_EQ(PlayerPrefs::GetString(User::USER_DATA_UNREADABLE), kept);
    }
}

// Counters that already sit at the top stay there instead of wrapping round.
TEST_F(UserTest, AnItemAmountAtTheTopOfItsRangeStaysThere) {
    PlayerPrefs::SetString(User::USER_DATA, R"({"stageId":4,"ownItems":{"Pencil_02":2147483647}})");
    // 2147483647 is the largest 32-bit int, so adding one must leave the amount as it is.
    User::AddItem("Pencil_02");
    EXPECT_EQ(User::GetAmountItem("Pencil_02"), 2147483647);
    // A negative count takes items away, and the full counter still goes down normally: 2147483647
    // - 3 = 2147483644.
    User::AddItem("Pencil_02", -3);
    EXPECT_EQ(User::GetAmountItem("Pencil_02"), 2147483644);
}

}  // namespace
