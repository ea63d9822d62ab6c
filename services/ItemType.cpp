#include "services/ItemType.h"

std::string ToString(ItemType type) {
    switch (type) {
        case ItemType::None: return "None";
        case ItemType::Pencil: return "Pencil";
        case ItemType::Texture: return "Texture";
    }
    return std::to_string(static_cast<int>(type));
}

bool TryParseItemType(const std::string& text, ItemType& type) {
    for (ItemType t : {ItemType::None, ItemType::Pencil, ItemType::Texture})
        if (ToString(t) == text) {
            type = t;
            return true;
        }
    return false;
}
