// The title ladder's lookups, the rank-up rule of the profile, and the shipped ladder and items.
#include <gtest/gtest.h>

#include <set>

#include "services/ShopItemData.h"
#include "services/User.h"
#include "services/UserTitle.h"
#include "tests/support/EngineFixture.h"

using Engine::PlayerPrefs;
using Engine::Resources;

namespace {

// A ladder given in code in place of the shipped one.
class LadderTest : public EngineTesting::EngineTest {
protected:
    // Names are built from the rank, so rank 1 becomes "T1" and rank -1 becomes "T-1". The
    // pictures stay null. Call this before anything reads the ladder, because the first one loaded
    // is kept.
    void UseLadder(std::vector<std::pair<int, int>> rungs) {  // (rank, levels to pass)
        auto ladder = std::make_shared<UserTitle>();
        for (auto [rank, require] : rungs)
            ladder->datas.push_back({"T" + std::to_string(rank), nullptr, nullptr, require, rank});
        Resources::Register<UserTitle>("UserTitle", ladder);
    }
    void TearDown() override {
        // Removes the registered ladder before the engine is taken down, so that later tests, such
        // as those on the shipped content, do not pick it up.
        Resources::ClearRegistered();
        EngineTest::TearDown();
    }
};

// The first three numbers are the starting rank, the starting progress and the progress then
// written; the other two are the expected result.
struct RankCase {
    int rank, progress, write;
    int wantRank, wantProgress;
};

TEST_F(LadderTest, RankUpRule) {
    UseLadder({{0, 3}, {1, 5}, {2, 8}});
    // With 3 levels needed at rank 0, writing 7 gives rank 1 with progress 0: the remaining 4 is
    // not carried over, and one write climbs one rung at most. On the last rung, writing 9 stops
    // at its requirement of 8.
    const RankCase cases[] = {
        {0, 2, 3, 1, 0},                                    // reaching the requirement climbs one rung
        {0, 0, 7, 1, 0},                                    // the surplus is dropped
        {1, 0, 4, 1, 4}, {0, 1, 2, 0, 2}, {2, 7, 8, 2, 8},  // the last title stays full
        {2, 8, 9, 2, 8},
    };
    for (const auto& c : cases) {
        User::SetRank(c.rank);
        User::SetTitleProgress(c.progress);
        // Setting the starting progress goes through the same rule, so this makes sure that it has
        // not already moved the rank.
        ASSERT_EQ(User::Rank(), c.rank);
        User::SetTitleProgress(c.write);
        EXPECT_EQ(User::Rank(), c.wantRank) << c.rank << "/" << c.progress << " write " << c.write;
        EXPECT_EQ(User::TitleProgress(), c.wantProgress) << c.rank << "/" << c.progress << " write " << c.write;
        // The climb has to reach the stored text as well, with the new rank and the reset progress
        // in the same record.
        const std::string stored = PlayerPrefs::GetString(User::USER_DATA);
        EXPECT_NE(stored.find("\"rank\":" + std::to_string(c.wantRank) +
                              ",\"titleProgress\":" + std::to_string(c.wantProgress)),
                  std::string::npos)
            << stored;
    }
}

// A rank the ladder lacks (after re-authoring it) climbs from the nearest rung.
TEST_F(LadderTest, RankWithoutARungUsesTheNearest) {
    UseLadder({{0, 3}, {1, 5}, {2, 8}});
    // Rank 7 is treated as rank 2, which needs 8. Writing 3 does not climb, yet the stored rank
    // still becomes 2. Rank -3 is treated as rank 0, so writing 3 climbs to rank 1.
    const RankCase cases[] = {
        {7, 0, 3, 2, 3},  // above the ladder: the last rung
        {7, 0, 9, 2, 8},
        {-3, 0, 1, 0, 1},  // below: the first rung
        {-3, 0, 3, 1, 0},
    };
    for (const auto& c : cases) {
        User::SetRank(c.rank);
        User::SetTitleProgress(c.write);
        EXPECT_EQ(User::Rank(), c.wantRank) << c.rank << " write " << c.write;
        EXPECT_EQ(User::TitleProgress(), c.wantProgress) << c.rank << " write " << c.write;
    }
}

// Lookups at either end of the ladder, or for an unknown rank, give null, so callers have to check
// before using the result.
TEST_F(LadderTest, LookupsByRankAndByName) {
    UseLadder({{-1, 1}, {0, 3}, {1, 5}, {2, 8}});
    EXPECT_EQ(UserTitle::PreTitle(0), nullptr);  // even with a rung of rank -1
    ASSERT_NE(UserTitle::PreTitle(1), nullptr);
    EXPECT_EQ(UserTitle::PreTitle(1)->rank, 0);
    EXPECT_EQ(UserTitle::NextTitle(2), nullptr);
    ASSERT_NE(UserTitle::NextTitle(0), nullptr);
    EXPECT_EQ(UserTitle::NextTitle(0)->rank, 1);
    EXPECT_EQ(UserTitle::GetTitle(5), nullptr);

    ASSERT_NE(UserTitle::GetTitle(std::string("T1")), nullptr);
    EXPECT_EQ(UserTitle::GetTitle(std::string("T1"))->levelPassRequire, 5);
    EXPECT_EQ(UserTitle::NextTitle(std::string("T1"))->name, "T2");
    EXPECT_EQ(UserTitle::NextTitle(std::string("T2")), nullptr);
    // An unknown name counts as standing before the ladder: its next title is the first rung, here
    // the one of rank -1, and it has no previous one.
    EXPECT_EQ(UserTitle::NextTitle(std::string("nobody"))->name, "T-1");  // first rung
    EXPECT_EQ(UserTitle::PreTitle(std::string("nobody")), nullptr);
    EXPECT_EQ(UserTitle::PreTitle(std::string("T-1")), nullptr);
    // By name the rung of rank -1 can be reached from T0, while the lookup by rank 0 above gives
    // null.
    EXPECT_EQ(UserTitle::PreTitle(std::string("T0"))->name, "T-1");
}

TEST_F(LadderTest, LadderLoadsOnceAndLaterReadsKeepIt) {
    UseLadder({{0, 3}});
    const UserTitle* first = UserTitle::Instance();
    // Registered after the ladder was loaded, so it has no effect: the same object stays and still
    // asks for 3 levels, not 9.
    UseLadder({{0, 9}});
    EXPECT_EQ(UserTitle::Instance(), first);
    EXPECT_EQ(UserTitle::GetTitle(0)->levelPassRequire, 3);
}

// Registers nothing of its own, so these tests read the real resources and fail when the content
// is edited in a way that breaks the rules below.
class ShippedContentTest : public EngineTesting::EngineTest {};

TEST_F(ShippedContentTest, LadderIsConsecutiveFromZeroWithPictures) {
    const auto& rungs = UserTitle::Instance()->datas;
    ASSERT_GE(rungs.size(), 8u);
    std::set<std::string> names;
    for (size_t i = 0; i < rungs.size(); ++i) {
        // Ranks must run 0, 1, 2 and so on in list order, without gaps or repeats.
        EXPECT_EQ(rungs[i].rank, static_cast<int>(i));
        EXPECT_GT(rungs[i].levelPassRequire, 0);
        EXPECT_FALSE(rungs[i].name.empty());
        names.insert(rungs[i].name);
        // A missing picture stops the test here, because the width checks below read through the
        // pointer.
        ASSERT_TRUE(rungs[i].smallSize) << rungs[i].name;
        ASSERT_TRUE(rungs[i].mediumSize) << rungs[i].name;
        EXPECT_EQ(rungs[i].smallSize->rect.width, 64.0f);
        EXPECT_EQ(rungs[i].mediumSize->rect.width, 160.0f);
    }
    // The set drops repeated names, so equal sizes mean that each title has a name of its own.
    // Lookups by name depend on that.
    EXPECT_EQ(names.size(), rungs.size());
}

TEST_F(ShippedContentTest, ShopItemsCoverBothTypesAndFitTheLadder) {
    auto items = Resources::LoadAll<ShopItemData>("ShopItems");
    int pencils = 0, textures = 0;
    std::set<int> levels;
    for (const auto& item : items) {
        (item->Type() == ItemType::Pencil ? pencils : textures)++;
        // The count above puts whatever is not a pencil among the textures, so an item of type
        // None has to be caught here.
        EXPECT_NE(item->Type(), ItemType::None) << item->ItemID();
        // The rank an item asks for must exist on the ladder, or no title could be found for it.
        EXPECT_NE(UserTitle::GetTitle(item->RankRequire()), nullptr) << item->ItemID();
        EXPECT_TRUE(Resources::Resolve("ShopItems/Icons/" + item->ItemID(), {".png"})) << item->ItemID();
        const bool starting = item->ItemID() == "Pencil_00" || item->ItemID() == "Texture_00";
        if (starting) {  // the fresh profile's own items: no win offers them
            EXPECT_EQ(item->ShowAtLevel(), 0) << item->ItemID();
            continue;
        }
        EXPECT_GE(item->ShowAtLevel(), 1) << item->ItemID();
        EXPECT_LE(item->ShowAtLevel(), 45) << item->ItemID();
        // The insert reports false for a level already in the set, so two items offered at the
        // same level fail here.
        EXPECT_TRUE(levels.insert(item->ShowAtLevel()).second) << item->ItemID() << ": one reward per level";
    }
    EXPECT_GE(pencils, 6);
    EXPECT_GE(textures, 6);
    // A fresh profile starts with these two equipped, so they must exist and ask for neither a
    // rank nor a reward.
    for (const char* id : {"Pencil_00", "Texture_00"}) {
        auto item = Resources::Load<ShopItemData>(std::string("ShopItems/") + id);
        ASSERT_TRUE(item) << id;
        EXPECT_EQ(item->ItemID(), id);
        EXPECT_EQ(item->RankRequire(), 0);
        EXPECT_EQ(item->RewardRequire(), 0);
    }
}

TEST(ShopItemDataTest, BrokenDescriptionsAreRefused) {
    // In order: no text, an array in place of an object, an unknown type, a number written as a
    // string, and a missing rank. Each must give no item and fill in the error text.
    const char* cases[] = {"", "[]", R"({"_type":"Eraser","_rankRequire":0,"_rewardRequire":0,"_showAtLevel":1})",
                           R"({"_type":"Pencil","_rankRequire":"1","_rewardRequire":0,"_showAtLevel":1})",
                           R"({"_type":"Pencil","_rewardRequire":0,"_showAtLevel":1})"};
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(ShopItemData::FromJson("X", text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The id comes from the first argument, since the description itself does not contain one.
    auto ok = ShopItemData::FromJson("Texture_07",
                                     R"({"_type":"Texture","_rankRequire":2,"_rewardRequire":1,"_showAtLevel":9})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->ItemID(), "Texture_07");
    EXPECT_EQ(ok->Type(), ItemType::Texture);
    EXPECT_EQ(ok->RankRequire(), 2);
    EXPECT_EQ(ok->RewardRequire(), 1);
    EXPECT_EQ(ok->ShowAtLevel(), 9);
}

}  // namespace
