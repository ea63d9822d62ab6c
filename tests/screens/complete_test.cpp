// The level-complete screens after a win: the way on, the reward choice and its claims.
#include "platform/skeleton.h"
#include "screens/Complete2Controller.h"
#include "screens/Complete_3Controller.h"
#include "services/ShopItemData.h"
#include "tests/screens/ScreensFixture.h"

using namespace ScreensTesting;

namespace {

std::shared_ptr<ShopItemData> Item(const std::string& id, int rank, int reward, int level) {
    return std::make_shared<ShopItemData>(id, ItemType::Pencil, rank, reward, level);
}

class CompleteTest : public ScreensTest {
protected:
    // Wins `level` with the reward screen offering `item` (none: the title screen).
    void WinWith(int level, std::shared_ptr<ShopItemData> item) {
        SceneManager::sceneLoaded += [item](Scene, LoadSceneMode) {
            if (auto* g = GameObject::FindObjectOfType<GameplayController>()) {
                g->_shopItems.clear();
                if (item) g->_shopItems = {item};
            }
        };
        Start(level, {{"complete_level", item ? "2" : "1"}});
        Win();
    }
    void Claim(const std::string& button) {
        ASSERT_TRUE(RunUntil([button] { return FindButton(button) != nullptr; }, 300)) << button;
        FindButton(button)->onClick();
    }
};

// What every way on leads to after winning the level before the last and the last one.
struct WayOnCase {
    const char* name;
    int level;
    const char* button;  // on "Complete_3"
    int rewardRequire;
    RewardResult::Type advert;
    const char* next;  // the scene the way on opens
    int stageAfter;
};

class WayOn : public CompleteTest, public ::testing::WithParamInterface<WayOnCase> {};

TEST_P(WayOn, LeadsToTheNextStageOrTheLastLevelPopup) {
    const WayOnCase c = GetParam();
    WinWith(c.level, Item("Pencil_05", 0, c.rewardRequire, c.level));
    RewardEnds(c.advert);
    ASSERT_TRUE(TopIs(Complete_3Controller::COMPLETE_3_SCENE_NAME));
    Claim(c.button);
    ASSERT_TRUE(RewardDone());
    if (std::string(c.next) == "Popup") {
        ASSERT_TRUE(TopIs("Popup"));
        FindButton("OkButton")->onClick();
    }
    EXPECT_TRUE(Shown(c.stageAfter)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, WayOn,
    ::testing::Values(WayOnCase{"NextAfter44", 44, "LoseIt", 1, RewardResult::Type::Canceled, "Gameplay", 45},
                      WayOnCase{"NextAfter45", 45, "LoseIt", 1, RewardResult::Type::Canceled, "Popup", 1},
                      WayOnCase{"FreeAfter45", 45, "Free", 0, RewardResult::Type::Canceled, "Popup", 1},
                      WayOnCase{"RewardAfter45", 45, "WatchAd", 1, RewardResult::Type::Finished, "Popup", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClaimCase {
    RewardResult::Type advert;
    bool claimed;
};

class RewardedClaim : public CompleteTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(RewardedClaim, OnlyAFinishedAdvertAddsTheItemAndGoesOn) {
    WinWith(3, Item("Pencil_05", 0, 1, 3));
    RewardEnds(GetParam().advert);  // after the start, which installs a fresh test network
    Claim("WatchAd");
    ASSERT_TRUE(RewardDone());
    Frames(2);
    EXPECT_EQ(User::GetAmountItem("Pencil_05"), GetParam().claimed ? 1 : 0);
    EXPECT_NE(User::GetEquipItem(ItemType::Pencil), "Pencil_05");  // added, not equipped
    EXPECT_EQ(EventCount("LevelComplete_Reward_Tap"), 1);
    if (!GetParam().claimed) {
        // A failed load is reported in the error popup above the screen.
        if (TopScene() == "Popup") FindButton("OkButton")->onClick();
        ASSERT_TRUE(TopIs(Complete_3Controller::COMPLETE_3_SCENE_NAME));
        EXPECT_TRUE(FindButton("WatchAd"));
        return;
    }
    // The way on is reported before the claim.
    const auto names = EventNames();
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("Complete_Btn_Next_Tap"), at("LevelComplete_Reward_Done"));
    const auto done = Event("LevelComplete_Reward_Done");
    EXPECT_EQ(Param(*done, "stage_id"), "3");
    EXPECT_EQ(Param(*done, "item_id"), "Pencil_05");
    EXPECT_TRUE(Shown(4));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedClaim,
                         ::testing::Values(ClaimCase{RewardResult::Type::Finished, true},
                                           ClaimCase{RewardResult::Type::Canceled, false},
                                           ClaimCase{RewardResult::Type::LoadFailed, false}));

TEST_F(CompleteTest, FreeItemShowsOnlyTheFreeButtonAndAdvertItemTheOtherTwo) {
    for (int reward : {0, 1}) {
        WinWith(3, Item("Pencil_05", 0, reward, 3));
        ASSERT_TRUE(RunUntil([] { return FindButton("Free") || FindButton("WatchAd"); }, 300));
        EXPECT_EQ(FindButton("Free") != nullptr, reward == 0);
        EXPECT_EQ(FindButton("WatchAd") != nullptr, reward > 0);
        EXPECT_EQ(FindButton("LoseIt") != nullptr, reward > 0);
        Restart();
    }
}

// Back on the reward screen goes on as "no thanks" does, without the item.
TEST_F(CompleteTest, BackKeyOnTheRewardScreenGoesOnToTheNextStage) {
    WinWith(3, Item("Pencil_05", 0, 1, 3));
    Frames(20);
    Key(KeyCode::Escape);
    EXPECT_TRUE(Shown(4));
    EXPECT_EQ(User::GetAmountItem("Pencil_05"), 0);
}

// A second tap while the first is handled adds nothing and loads nothing twice.
TEST_F(CompleteTest, DoubleTapsClaimAndGoOnOnce) {
    WinWith(3, Item("Pencil_05", 0, 0, 3));
    Claim("Free");
    FindButton("Free")->onClick();
    Top<Complete_3Controller>()->NextLevel();
    EXPECT_EQ(User::GetAmountItem("Pencil_05"), 1);
    EXPECT_EQ(EventCount("Complete_Btn_Next_Tap"), 1);
    EXPECT_TRUE(Shown(4));
    Frames(60);
    EXPECT_EQ(EventCount("Gameplay_Show"), 2);  // stage 3, then stage 4 once
}

TEST_F(CompleteTest, TitleScreenDecidesFromTheBadgesFill) {
    User::SetTitleProgress(0);
    WinWith(3, nullptr);  // rank 0: 1 of 2, no reward yet
    ASSERT_TRUE(TopIs(Complete2Controller::COMPLETE2_SCENE_NAME));
    auto* screen = Top<Complete2Controller>();
    EXPECT_EQ(EventCount("Complete_Show"), 1);
    EXPECT_EQ(Param(*Event("Complete_Show"), "stage_id"), "3");
    ASSERT_TRUE(RunUntil([] { return FindButton("NextButton") != nullptr; }, 120));
    // A fill just under 1 shows Next even with an unowned reward for the rank.
    screen->_nextButton->SetActive(false);
    User::SetRank(1);
    screen->OnEndSliderFill(0.9999f);
    EXPECT_TRUE(screen->_nextButton->activeSelf());
    EXPECT_FALSE(screen->_getFree->activeSelf());
    // A full bar reveals the new rank's reward.
    screen->_nextButton->SetActive(false);
    screen->OnEndSliderFill(1.0f);
    EXPECT_FALSE(screen->_nextButton->activeSelf());
    ASSERT_TRUE(screen->_shopItem);
    EXPECT_EQ(screen->_shopItem->RankRequire(), 1);
    ASSERT_TRUE(Event("LevelComplete_Reward_Show"));
    EXPECT_EQ(Param(*Event("LevelComplete_Reward_Show"), "item_id"), screen->_shopItem->ItemID());
    ASSERT_TRUE(RunUntil([screen] { return screen->_getFree->activeSelf() || screen->_getReward->activeSelf(); }, 200));
    EXPECT_EQ(screen->_getFree->activeSelf(), screen->_shopItem->RewardRequire() == 0);
}

// The shipped items on a fresh profile that draws with the red pencil: stage 1's reward is new
// to the player, its picture starts on the pencil in use, and claiming it owns one.
TEST_F(CompleteTest, FirstRewardIsAnItemThePlayerHasNotGot) {
    User::SetEquipItem(ItemType::Pencil, "Pencil_02");
    Start(1, {{"complete_level", "2"}});
    Win();
    ASSERT_TRUE(TopIs(Complete_3Controller::COMPLETE_3_SCENE_NAME));
    auto* screen = Top<Complete_3Controller>();
    ASSERT_TRUE(screen->_shopItem);
    const std::string id = screen->_shopItem->ItemID();
    EXPECT_EQ(User::GetAmountItem(id), 0) << id;
    EXPECT_NE(User::GetEquipItem(screen->_shopItem->Type()), id);
    const Skeleton* skeleton = screen->_skeletonGraphic->skeleton();
    ASSERT_TRUE(skeleton && skeleton->skin());
    EXPECT_EQ(skeleton->skin()->name, "Pencil_02");  // while it flies in
    ASSERT_TRUE(RunUntil([&] { return skeleton->skin()->name == id; }, 120));
    Claim("Free");
    ASSERT_TRUE(Shown(2));
    EXPECT_EQ(User::GetAmountItem(id), 1);
    EXPECT_EQ(User::GetAmountItem("Pencil_00"), 1);
}

}  // namespace
