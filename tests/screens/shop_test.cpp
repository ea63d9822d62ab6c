// The shop: each entry's state by rank and ownership, equipping, claims and closing.
#include "framework/core/GameEvent.h"
#include "framework/core/MMEventManager.h"
#include "platform/ui/Text.h"
#include "screens/ShopController.h"
#include "screens/ShopItem.h"
#include "services/ShopItemData.h"
#include "tests/screens/ScreensFixture.h"

using namespace ScreensTesting;

namespace {

// Drives the shop screen inside a started game and checks what its entries show, what the profile
// owns and which events were recorded. Rank and items go into the profile before Start and the
// shop opens after it, so the entries are read in a state built from that profile. Entry finds a
// shop item in the live scene by its id and State reads its state, so both reflect the moment of
// the call. The closing test opens the shop through its button instead and counts the close event
// with a listener of its own.
class ShopTest : public ScreensTest {
protected:
    void OpenShop() {
        Manager::Add("Shop");
        ASSERT_TRUE(TopIs(ShopController::SHOP_SCENE_NAME));
        Frames(2);
    }
    // Entries that carry no data yet are skipped. An unknown id gives nullptr, so a test that
    // dereferences the result needs the id to be on the screen.
    ShopItem* Entry(const std::string& id) {
        for (ShopItem* e : GameObject::FindObjectsOfType<ShopItem>())
            if (e->itemData() && e->itemData()->ItemID() == id) return e;
        return nullptr;
    }
    // A missing entry reads as None, so the comparison fails cleanly instead of dereferencing
    // null.
    ShopItem::State State(const std::string& id) { return Entry(id) ? Entry(id)->state() : ShopItem::State::None; }
};

// The shipped items: Pencil_01 rank 1 free, Texture_02 rank 2 free, Pencil_02 rank 2 by advert,
// Pencil_03 rank 3 free (shown at level 13).
TEST_F(ShopTest, StatesAtRankTwo) {
    // Rank 2 splits the items: Pencil_01 lies below it and is granted, Texture_02 and Pencil_02
    // sit at it and are offered, Pencil_03 lies above it and is locked.
    User::SetRank(2);
    Start(2);
    OpenShop();
    EXPECT_EQ(User::GetAmountItem("Pencil_01"), 1);  // granted: rank passed, free
    EXPECT_EQ(State("Pencil_01"), ShopItem::State::Own);
    EXPECT_EQ(State("Texture_02"), ShopItem::State::Reward);  // free, but the rank is the player's
    EXPECT_EQ(User::GetAmountItem("Texture_02"), 0);
    EXPECT_EQ(State("Pencil_02"), ShopItem::State::Reward);
    EXPECT_EQ(State("Pencil_03"), ShopItem::State::Lock);
    EXPECT_EQ(Entry("Pencil_03")->_textLock->text, "Unlock at level 13");
    EXPECT_TRUE(Entry("Pencil_03")->_goLock->activeSelf());
    EXPECT_FALSE(Entry("Pencil_03")->_goReward->activeSelf());
    // A fresh profile's equipped items show equipped even though Texture_00 is not owned.
    EXPECT_EQ(State("Pencil_00"), ShopItem::State::Equip);
    EXPECT_EQ(State("Texture_00"), ShopItem::State::Equip);
}

TEST_F(ShopTest, EquippingATextureLeavesThePencilAlone) {
    // Owned before Start, so the tap below equips it directly.
    User::AddItem("Texture_01", 1);
    Start(2);
    OpenShop();
    TapButton(Entry("Texture_01")->GetComponent<Button>());
    EXPECT_EQ(State("Texture_01"), ShopItem::State::Equip);
    // One item is equipped per type: the replaced texture falls back to Own and the pencil keeps
    // its place.
    EXPECT_EQ(State("Texture_00"), ShopItem::State::Own);
    EXPECT_EQ(State("Pencil_00"), ShopItem::State::Equip);
    EXPECT_EQ(User::GetEquipItem(ItemType::Texture), "Texture_01");
    EXPECT_EQ(User::GetEquipItem(ItemType::Pencil), "Pencil_00");
    EXPECT_EQ(EventCount("Shop_Btn_Reward_Tap"), 0);  // an owned entry never asks for an advert
    EXPECT_FALSE(AdsManager::instance && AdsManager::instance->ShowingRewardAd());
    // Equip and Lock entries ignore taps.
    Entry("Texture_01")->OnClick();
    Entry("Pencil_03")->OnClick();
    EXPECT_EQ(State("Texture_01"), ShopItem::State::Equip);
    EXPECT_EQ(State("Pencil_03"), ShopItem::State::Lock);
    EXPECT_EQ(EventCount("Shop_Btn_Reward_Tap"), 0);
}

struct ShopClaimCase {
    RewardResult::Type advert;
    bool claimed;
};

class ShopClaim : public ShopTest, public ::testing::WithParamInterface<ShopClaimCase> {};

TEST_P(ShopClaim, FinishedAdvertOwnsAndEquipsTheEntry) {
    // At rank 2 Pencil_02 is offered for an advert.
    User::SetRank(2);
    Start(2);
    OpenShop();
    // The outcome is set before the click, because the click starts the advert.
    RewardEnds(GetParam().advert);
    Entry("Pencil_02")->OnClick();
    ASSERT_TRUE(RewardDone());
    Frames(2);
    const bool claimed = GetParam().claimed;
    EXPECT_EQ(User::GetAmountItem("Pencil_02"), claimed ? 1 : 0);
    EXPECT_EQ(State("Pencil_02"), claimed ? ShopItem::State::Equip : ShopItem::State::Reward);
    // A claim takes the pencil slot, so Pencil_00 drops to Own; any other outcome leaves it
    // equipped.
    EXPECT_EQ(State("Pencil_00"), claimed ? ShopItem::State::Own : ShopItem::State::Equip);
    EXPECT_EQ(State("Texture_00"), ShopItem::State::Equip);
    // The tap is recorded for each outcome, the completion only for a claim.
    EXPECT_EQ(EventCount("Shop_Btn_Reward_Tap"), 1);
    EXPECT_EQ(EventCount("Shop_Reward_Done"), claimed ? 1 : 0);
    // Without a claim there is no event to dereference.
    if (claimed) {
        EXPECT_EQ(Param(*Event("Shop_Reward_Done"), "item_id"), "Pencil_02");
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ShopClaim,
                         ::testing::Values(ShopClaimCase{RewardResult::Type::Finished, true},
                                           ShopClaimCase{RewardResult::Type::Canceled, false},
                                           ShopClaimCase{RewardResult::Type::LoadFailed, false}));

// The network drops as the back button is tapped: the no-internet screen opens above the shop
// before its delayed close. The shop closes itself, the no-internet screen stays until the
// network is back, and the shop can be opened and closed again afterwards.
TEST_F(ShopTest, BackTapDuringANetworkDropClosesTheShopAndNotTheNoInternetScreen) {
    CheckNoInternet* watchdog = StartWatchdog();
    Start(2);
    Frames(5);
    TapButton(FindButton("ShopButton"));
    ASSERT_TRUE(TopIs(ShopController::SHOP_SCENE_NAME));
    Frames(30);
    Offline(true);
    ASSERT_TRUE(RunUntil([&] { return watchdog->timer > 2.95f; }, 400));
    TapButton(FindButton("BackButton"));  // its close comes 200 ms later, after the screen opened
    ASSERT_TRUE(RunUntil(&NoInternetShown, 60));
    ASSERT_TRUE(
        RunUntil([] { return !SceneManager::GetSceneByName(ShopController::SHOP_SCENE_NAME).isLoaded(); }, 120));
    Frames(30);
    EXPECT_TRUE(NoInternetShown());

    Offline(false);
    ASSERT_TRUE(TopIs(GameplayController::GAMEPLAY_SCENE_NAME, 400));
    ExpectUnlocked();
    Frames(30);
    TapButton(FindButton("ShopButton"));
    ASSERT_TRUE(TopIs(ShopController::SHOP_SCENE_NAME));
    Frames(30);
    TapButton(FindButton("BackButton"));
    ASSERT_TRUE(TopIs(GameplayController::GAMEPLAY_SCENE_NAME, 120));
    ExpectUnlocked();
}

TEST_F(ShopTest, OnlyTheBackButtonClosesItOnceAfterADelay) {
    Start(2);
    Frames(5);
    GameEventCounter closeShop(GameEvent::CloseShop);
    TapButton(FindButton("ShopButton"));
    ASSERT_TRUE(TopIs(ShopController::SHOP_SCENE_NAME));
    Frames(30);
    Key(KeyCode::Escape);
    Frames(30);
    EXPECT_EQ(TopScene(), ShopController::SHOP_SCENE_NAME);
    Button* back = FindButton("BackButton");
    back->onClick();
    back->onClick();  // a second tap while the first is handled
    Frames(10);       // under 200 ms
    EXPECT_EQ(TopScene(), ShopController::SHOP_SCENE_NAME);
    ASSERT_TRUE(TopIs(GameplayController::GAMEPLAY_SCENE_NAME, 60));
    Frames(60);
    EXPECT_EQ(TopScene(), GameplayController::GAMEPLAY_SCENE_NAME);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(closeShop.count, 1);
}

}  // namespace
