/*
 * Turns JSON text into shop items. A loader registered at static initialization reads the text
 * resource and passes it to FromJson, which checks each member before it builds the item. A
 * malformed file therefore gives null and a logged error, not a half-filled item.
 */
#include "services/ShopItemData.h"

#include "platform/engine.h"
#include "platform/json.h"

namespace {

// Items load from the text resource at the path ("<path>.json"); the file name is the item id.
const bool g_LoaderRegistered = [] {
    Engine::Resources::RegisterLoader<ShopItemData>([](const std::string& path) -> std::shared_ptr<ShopItemData> {
        auto text = Engine::Resources::LoadText(path);
        // A missing resource answers null without a log line here; only text that FromJson refuses
        // is reported.
        if (!text) return nullptr;
        std::string error;
        auto item = ShopItemData::FromJson(text->name, text->text, &error);
        if (!item) Engine::Debug::LogError("ShopItemData: " + path + ": " + error);
        return item;
    });
    return true;
}();

}  // namespace

ShopItemData::ShopItemData(std::string itemId, ItemType type, int rankRequire, int rewardRequire, int showAtLevel)
    : m_Name(std::move(itemId)),
      _type(type),
      _rankRequire(rankRequire),
      _rewardRequire(rewardRequire),
      _showAtLevel(showAtLevel) {}

ShopItemData::~ShopItemData() = default;

std::shared_ptr<ShopItemData> ShopItemData::FromJson(const std::string& itemId, const std::string& text,
                                                     std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<ShopItemData> {
        if (error) *error = why;
        return nullptr;
    };
    auto doc = Engine::JsonUtil::Parse(text);
    if (!doc || !doc->is_object()) return fail("not a JSON object");
    ItemType type = ItemType::None;
    // Any member name passes, "None" included.
    if (!TryParseItemType(Engine::JsonUtil::GetString(*doc, "_type", ""), type))
        return fail("\"_type\" must name an item type");
    // All three numbers are required and must be written as integers: 6 is accepted, 6.0 and "6"
    // are not.
    for (const char* key : {"_rankRequire", "_rewardRequire", "_showAtLevel"})
        if (!doc->contains(key) || !(*doc)[key].is_number_integer())
            return fail(std::string("\"") + key + "\" must be an integer");
    return std::make_shared<ShopItemData>(itemId, type, (*doc)["_rankRequire"].get<int>(),
                                          (*doc)["_rewardRequire"].get<int>(), (*doc)["_showAtLevel"].get<int>());
}
