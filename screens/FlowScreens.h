#pragma once
// The scenes of the game flow above the gameplay: the chat bubble "ChatBox", the level-complete
// screens "Complete2" and "Complete_3", the shop "Shop", and the screens no path opens ("Home",
// "Complete", "ReciveItem"). Register() makes their scenes.
#include <memory>
#include <vector>

class ShopItemData;

class FlowScreens {
public:
    // The reward pictures: one skin per item id, "animation" on track 0.
    static constexpr const char* RewardSkeleton = "Skeletons/RewardItem";

    static void Register();
    // Every shop item asset under "ShopItems", pencils before textures, each in id order.
    static std::vector<std::shared_ptr<ShopItemData>> AllShopItems();
};
