#pragma once
// A shop item (a pencil skin or a fill texture) as a data asset. Its asset name is its item id.
// Resources::Load<ShopItemData>("ShopItems/Pencil_03") reads assets/ShopItems/Pencil_03.json (or .txt):
//   {"_type": "Pencil", "_rankRequire": 1, "_rewardRequire": 0, "_showAtLevel": 6}
#include <memory>
#include <string>

#include "services/ItemType.h"

class ShopItemData {
public:
    ShopItemData() = default;
    ShopItemData(std::string itemId, ItemType type, int rankRequire, int rewardRequire, int showAtLevel);
    virtual ~ShopItemData();

    ItemType Type() const { return _type; }
    int RankRequire() const { return _rankRequire; }
    int RewardRequire() const { return _rewardRequire; }
    int ShowAtLevel() const { return _showAtLevel; }
    const std::string& ItemID() const { return m_Name; }

    // Null (with `error` set) when the text is not an item description.
    static std::shared_ptr<ShopItemData> FromJson(const std::string& itemId, const std::string& text,
                                                  std::string* error = nullptr);

private:
    std::string m_Name;
    ItemType _type = ItemType::None;
    int _rankRequire = 0;
    int _rewardRequire = 0;
    int _showAtLevel = 0;
};
