#pragma once
// The equip slot of a shop item. The member names are part of the stored profile: the profile
// keys its equipped items by them ("Pencil", "Texture").
#include <string>

enum class ItemType { None = 0, Pencil = 1, Texture = 2 };

// The member name; the number for a value outside the enumeration.
std::string ToString(ItemType type);
// The value of a member name; false when the text names none.
bool TryParseItemType(const std::string& text, ItemType& type);
// Item ids become resource paths ("PencilColorPrefab/" + id): only letters, digits, "_" and "-"
// may go into one.
bool IsPlainItemId(const std::string& id);
