#pragma once
// The player profile: level, owned items with amounts, the equipped item of each type, the
// title rank and the progress within it. Loaded from the preferences entry "USER_DATA" at the
// first use of any member and written back, whole, after every change. It never forces the
// preferences store to disk.
#include <string>

#include "platform/json.h"
#include "services/ItemType.h"

class ShopItemData;

class User {
public:
    static constexpr const char* USER_DATA = "USER_DATA";
    // Where a stored profile that could not be read is kept.
    static constexpr const char* USER_DATA_UNREADABLE = "USER_DATA_UNREADABLE";

    struct UserData {
        int stageId = 0;
        Engine::IndexedOrderedMap<std::string, int> ownItems;  // in insertion order, looked up by hash
        Engine::IndexedOrderedMap<std::string, std::string> equipItems;
        int rank = 0;
        int titleProgress = 0;
        // The fresh profile: level 1, "Pencil_00" owned, "Pencil_00" and "Texture_00" equipped.
        void Init();
    };

    static int StageId();
    static void SetStageId(int value);
    static int Rank();
    static void SetRank(int value);
    static int TitleProgress();
    // Applies the title rank-up rule to the written value.
    static void SetTitleProgress(int value);

    // Amount owned; an unknown id is added with 0 (not saved until the next change).
    static int GetAmountItem(const std::string& itemId);
    static void AddItem(const std::string& itemId, int amount = 1);
    static bool CheckEquipItem(const ShopItemData& item);
    static void SetEquipItem(const ShopItemData& item);
    static void SetEquipItem(ItemType type, const std::string& itemId);
    static std::string GetEquipItem(ItemType type);

    static void Save();
    static void Load();

private:
    static void EnsureLoaded();
    static UserData data;
    static bool loaded;
};
