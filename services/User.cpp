#include "services/User.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/json.h"
#include "services/ShopItemData.h"
#include "services/UserTitle.h"

namespace {

const char* const kDefaultPencil = "Pencil_00";
const char* const kDefaultTexture = "Texture_00";

// Item ids later become resource paths ("PencilColorPrefab/" + id): only plain names pass.
bool IsPlainItemId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Reads a stored profile. Members are matched by name and a missing one keeps its constructed
// value; a member of the wrong kind makes the whole text unreadable.
bool Parse(const std::string& text, User::UserData& out, std::string& why) {
    auto doc = Engine::JsonUtil::Parse(text, &why);
    if (!doc) return false;
    if (!doc->is_object()) {
        why = "not a JSON object";
        return false;
    }
    User::UserData d;
    auto readInt = [&](const char* key, int& field) {
        if (!doc->contains(key)) return true;
        const auto& v = (*doc)[key];
        if (!v.is_number_integer()) {
            why = std::string("\"") + key + "\" is not an integer";
            return false;
        }
        field = v.get<int>();
        return true;
    };
    if (!readInt("stageId", d.stageId) || !readInt("rank", d.rank) || !readInt("titleProgress", d.titleProgress)) return false;
    if (doc->contains("ownItems")) {
        const auto& m = (*doc)["ownItems"];
        if (!m.is_object()) {
            why = "\"ownItems\" is not an object";
            return false;
        }
        for (const auto& [id, amount] : m.items()) {
            if (!amount.is_number_integer()) {
                why = "the amount of \"" + id + "\" is not an integer";
                return false;
            }
            d.ownItems[id] = amount.get<int>();
        }
    }
    if (doc->contains("equipItems")) {
        const auto& m = (*doc)["equipItems"];
        if (!m.is_object()) {
            why = "\"equipItems\" is not an object";
            return false;
        }
        for (const auto& [type, id] : m.items()) {
            if (!id.is_string()) {
                why = "the equipped item of \"" + type + "\" is not a text";
                return false;
            }
            d.equipItems[type] = id.get<std::string>();
        }
    }
    out = std::move(d);
    return true;
}

// Repairs what would misbehave later: a level below 1, and item ids that are not plain names.
void Sanitize(User::UserData& d) {
    if (d.stageId < 1) d.stageId = 1;
    for (auto it = d.ownItems.begin(); it != d.ownItems.end();) {
        if (IsPlainItemId(it->first)) {
            ++it;
        } else {
            Engine::Debug::LogWarning("User: dropped the owned item with an invalid id \"" + it->first + "\"");
            it = d.ownItems.erase(it);
        }
    }
    for (auto it = d.equipItems.begin(); it != d.equipItems.end();) {
        if (IsPlainItemId(it->second)) {
            ++it;
            continue;
        }
        Engine::Debug::LogWarning("User: the equipped " + it->first + " \"" + it->second + "\" is not a valid item id");
        if (it->first == ToString(ItemType::Pencil)) {
            it->second = kDefaultPencil;
            ++it;
        } else if (it->first == ToString(ItemType::Texture)) {
            it->second = kDefaultTexture;
            ++it;
        } else {
            it = d.equipItems.erase(it);
        }
    }
}

}  // namespace

User::UserData User::data;
bool User::loaded = false;

void User::UserData::Init() {
    stageId = 1;
    ownItems[kDefaultPencil] = 1;
    equipItems[ToString(ItemType::Pencil)] = kDefaultPencil;
    equipItems[ToString(ItemType::Texture)] = kDefaultTexture;
    rank = 0;
    titleProgress = 0;
}

void User::EnsureLoaded() {
    static const bool resetHooked = [] {
        // A restarted engine world reads the stored profile again.
        Engine::Runtime::AddResetHook([] {
            loaded = false;
            data = UserData();
        });
        return true;
    }();
    (void)resetHooked;
    if (!loaded) Load();
}

void User::Load() {
    loaded = true;
    const std::string text = Engine::PlayerPrefs::GetString(USER_DATA, "");
    data = UserData();
    if (text.empty()) {
        data.Init();
        return;
    }
    std::string why;
    if (!Parse(text, data, why)) {
        Engine::Debug::LogError("User: the stored profile cannot be read (" + why + "); it is kept under " +
                                USER_DATA_UNREADABLE + " and a fresh profile is used");
        Engine::PlayerPrefs::SetString(USER_DATA_UNREADABLE, text);
        data = UserData();
        data.Init();
        return;
    }
    Sanitize(data);
}

namespace {

// Compact JSON in field order, maps in insertion order.
std::string Serialize(const User::UserData& d) {
    Engine::Json j = Engine::Json::object();
    j["stageId"] = d.stageId;
    j["ownItems"] = Engine::Json::object();
    for (const auto& [id, amount] : d.ownItems) j["ownItems"][id] = amount;
    j["equipItems"] = Engine::Json::object();
    for (const auto& [type, id] : d.equipItems) j["equipItems"][type] = id;
    j["rank"] = d.rank;
    j["titleProgress"] = d.titleProgress;
    return Engine::JsonUtil::Dump(j);
}

}  // namespace

void User::Save() {
    EnsureLoaded();
    Engine::PlayerPrefs::SetString(USER_DATA, Serialize(data));
}

int User::StageId() {
    EnsureLoaded();
    return data.stageId;
}

void User::SetStageId(int value) {
    EnsureLoaded();
    data.stageId = value;
    Save();
}

int User::Rank() {
    EnsureLoaded();
    return data.rank;
}

void User::SetRank(int value) {
    EnsureLoaded();
    data.rank = value;
    Save();
}

int User::TitleProgress() {
    EnsureLoaded();
    return data.titleProgress;
}

void User::SetTitleProgress(int value) {
    EnsureLoaded();
    // A rank without a rung (the ladder was re-authored) climbs from the nearest rung.
    const UserTitle::TitleData* title = UserTitle::NearestTitle(data.rank);
    if (!title) {
        data.titleProgress = value;
    } else if (value < title->levelPassRequire) {
        data.rank = title->rank;
        data.titleProgress = value;
    } else if (const UserTitle::TitleData* next = UserTitle::NextTitle(title->rank)) {
        data.rank = next->rank;
        data.titleProgress = 0;
    } else {
        data.rank = title->rank;
        data.titleProgress = title->levelPassRequire;
    }
    Save();
}

int User::GetAmountItem(const std::string& itemId) {
    EnsureLoaded();
    auto it = data.ownItems.find(itemId);
    if (it == data.ownItems.end()) it = data.ownItems.emplace(itemId, 0).first;
    return it->second;
}

void User::AddItem(const std::string& itemId, int amount) {
    EnsureLoaded();
    auto it = data.ownItems.find(itemId);
    if (it == data.ownItems.end())
        data.ownItems.emplace(itemId, static_cast<int>(amount));
    else
        it->second += amount;
    Save();
}

bool User::CheckEquipItem(const ShopItemData& item) {
    EnsureLoaded();
    auto it = data.equipItems.find(ToString(item.Type()));
    return it != data.equipItems.end() && it->second == item.ItemID();
}

void User::SetEquipItem(const ShopItemData& item) { SetEquipItem(item.Type(), item.ItemID()); }

void User::SetEquipItem(ItemType type, const std::string& itemId) {
    EnsureLoaded();
    data.equipItems[ToString(type)] = itemId;
    Save();
}

std::string User::GetEquipItem(ItemType type) {
    EnsureLoaded();
    auto it = data.equipItems.find(ToString(type));
    return it == data.equipItems.end() ? std::string() : it->second;
}
