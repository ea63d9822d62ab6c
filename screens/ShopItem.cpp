/*
 * Works out an entry's state from the player's profile when it starts, then moves it on taps,
 * advert results and broadcasts from other entries. Each change ends in UpdateState, which shows
 * the object matching the state and saves an equipped item to the profile. Entries do not know
 * each other: the one being equipped broadcasts itself, and the others compare item and type to
 * decide whether to step down.
 */
#include "screens/ShopItem.h"

#include "ads/AdsManager.h"
#include "framework/core/MMEventManager.h"
#include "gameplay/lines/Const.h"
#include "platform/format.h"
#include "platform/ui/Text.h"
#include "services/FirebaseManager.h"
#include "services/ShopItemData.h"
#include "services/User.h"

using namespace Engine;

// One shared instance carries each broadcast, so it holds just the latest sender; the handler
// receives its own copy.
EquipShopItemEvent EquipShopItemEvent::e;

void EquipShopItemEvent::Trigger(ShopItem* item) {
    e.item = item;
    MMEventManager::TriggerEvent(e);
}

std::string ToString(ShopItem::State state) {
    switch (state) {
        case ShopItem::State::None: return "None";
        case ShopItem::State::Own: return "Own";
        case ShopItem::State::Equip: return "Equip";
        case ShopItem::State::Reward: return "Reward";
        case ShopItem::State::Lock: return "Lock";
    }
    return std::to_string(static_cast<int>(state));
}

void ShopItem::Start() {
    if (!_itemData) {
        Debug::LogError("ShopItem: an entry without an item");
        return;
    }
    const ShopItemData& item = *_itemData;
    const std::string& id = item.ItemID();
    // The rank must be passed, not merely reached: an item requiring rank 2 is granted at rank 3.
    // At rank 2 the unowned item becomes Reward below, and at rank 1 Lock.
    if (item.RankRequire() < User::Rank() && item.RewardRequire() == 0 && User::GetAmountItem(id) == 0)
        User::AddItem(id, 1);
    if (User::CheckEquipItem(item))
        _state = State::Equip;
    else if (User::GetAmountItem(id) < 1)
        _state = User::Rank() < item.RankRequire() ? State::Lock : State::Reward;
    else
        _state = State::Own;
    if (Text* caption = _textLock.get()) caption->text = Format("Unlock at level {0}", item.ShowAtLevel());
    UpdateState();
    MMEventManager::AddListener<EquipShopItemEvent>(this);
    _listening = true;
}

// Start returns early without item data and then never subscribes, hence the flag.
void ShopItem::OnDestroy() {
    if (_listening) MMEventManager::RemoveListener<EquipShopItemEvent>(this);
    _listening = false;
}

void ShopItem::UpdateState() {
    if (GameObject* go = _goOwn.get()) go->SetActive(_state == State::Own);
    if (GameObject* go = _goEquip.get()) go->SetActive(_state == State::Equip);
    if (GameObject* go = _goLock.get()) go->SetActive(_state == State::Lock);
    if (GameObject* go = _goReward.get()) go->SetActive(_state == State::Reward);
    if (_state == State::Equip && _itemData) User::SetEquipItem(*_itemData);
}

void ShopItem::OnClick() {
    if (!_itemData) return;
    if (_state == State::Own) {
        _state = State::Equip;
        // The sender hears its own broadcast too, but OnMMEvent skips an equal item id, so it
        // stays equipped.
        EquipShopItemEvent::Trigger(this);
        UpdateState();
        return;
    }
    // One advert at a time per entry.
    if (_state != State::Reward || _claiming) return;
    const std::string id = _itemData->ItemID();
    FirebaseManager::LogEvent("Shop_Btn_Reward_Tap", Const::FbParam_Item, id);
    _claiming = true;
    Ref<ShopItem> self = this;
    AdsManager::Reward(AdPlacement::Common_Rewarded, [self, id](RewardResult result) {
        if (!self) return;
        // Cleared before the result is examined, so an unfinished advert leaves the entry
        // claimable again. The state is checked again because it may have changed while the advert
        // was open.
        self->_claiming = false;
        if (!result.IsFinished() || self->_state != State::Reward) return;
        User::AddItem(id, 1);
        User::SetEquipItem(*self->_itemData);
        self->_state = State::Equip;
        EquipShopItemEvent::Trigger(self.get());
        self->UpdateState();
        FirebaseManager::LogEvent("Shop_Reward_Done", Const::FbParam_Item, id);
    });
}

void ShopItem::UnEquipItem() {
    if (_state != State::Equip) return;
    _state = State::Own;
    UpdateState();
}

void ShopItem::OnMMEvent(EquipShopItemEvent e) {
    const ShopItem* other = e.item.get();
    if (!other || !other->_itemData || !_itemData) return;
    // Types are independent: equipping a fill texture leaves the equipped pencil skin alone.
    if (other->_itemData->ItemID() == _itemData->ItemID() || other->_itemData->Type() != _itemData->Type()) return;
    if (_state != State::Equip) return;
    _state = State::Own;
    UpdateState();
}
