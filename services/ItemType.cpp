/*
 * Converts item types to and from their member names and checks the form of item ids.
 */
#include "services/ItemType.h"

#include <algorithm>

std::string ToString(ItemType type) {
    switch (type) {
        case ItemType::None: return "None";
        case ItemType::Pencil: return "Pencil";
        case ItemType::Texture: return "Texture";
    }
    return std::to_string(static_cast<int>(type));
}

bool TryParseItemType(const std::string& text, ItemType& type) {
    // Matches against ToString, so both directions share one spelling. Case matters, and the
    // target is untouched on failure.
    for (ItemType t : {ItemType::None, ItemType::Pencil, ItemType::Texture})
        if (ToString(t) == text) {
            type = t;
            return true;
        }
    return false;
}

bool IsPlainItemId(const std::string& id) {
    // An empty id is refused too.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}
