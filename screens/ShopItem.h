#pragma once
// One entry of the shop: a pencil skin or fill texture shown as owned, equipped, claimable by
// a rewarded advert, or locked by title rank. At its start a free item of a rank the player has
// passed is granted. Tapping an owned entry equips it; a claimable one asks for an advert and,
// once it finished, owns and equips it. Equipping broadcasts EquipShopItemEvent so the entry
// equipped before of the same type goes back to owned.
#include <memory>

#include "framework/core/MMEventListener.h"
#include "platform/engine.h"
#include "screens/EquipShopItemEvent.h"

namespace Engine {
class Text;
}
class ShopItemData;

class ShopItem : public Engine::Component, public MMEventListener<EquipShopItemEvent> {
public:
    enum class State { None = 0, Own = 1, Equip = 2, Reward = 3, Lock = 4 };

    // Scene wiring.
    Engine::Ref<Engine::GameObject> _goOwn;
    Engine::Ref<Engine::GameObject> _goEquip;
    Engine::Ref<Engine::GameObject> _goReward;
    Engine::Ref<Engine::GameObject> _goLock;
    Engine::Ref<Engine::Text> _textLock;

    void SetItemData(std::shared_ptr<ShopItemData> item) { _itemData = std::move(item); }
    const ShopItemData* itemData() const { return _itemData.get(); }
    State state() const { return _state; }

    void OnClick();
    void UnEquipItem();
    void OnMMEvent(EquipShopItemEvent e) override;

    void Start() override;
    void OnDestroy() override;

private:
    void UpdateState();
    std::shared_ptr<ShopItemData> _itemData;
    State _state = State::None;
    bool _listening = false;
    bool _claiming = false;
};

std::string ToString(ShopItem::State state);
