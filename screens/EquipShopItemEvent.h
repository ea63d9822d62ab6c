#pragma once
// The record broadcast when a shop entry has just been equipped.
#include "platform/engine.h"

class ShopItem;

struct EquipShopItemEvent {
    Engine::Ref<ShopItem> item;

    // The one record reused by every trigger.
    static EquipShopItemEvent e;
    static void Trigger(ShopItem* item);
};
