/*
 * Holds the player profile in one static record that every accessor reaches through EnsureLoaded,
 * so the first call of any of them pulls the stored text through Load, Parse and Sanitize. Getters
 * then answer from memory, while setters change the record and pass it to Save, which serializes
 * it into one preferences entry. Text that cannot be read in full is copied to a second entry
 * during loading, before a later Save can overwrite the original.
 */
#include "services/User.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/Counters.h"
#include "platform/format.h"
#include "platform/json.h"
#include "services/ShopItemData.h"
#include "services/UserTitle.h"

namespace {

const char* const kDefaultPencil = "Pencil_00";
const char* const kDefaultTexture = "Texture_00";

// A whole number stored as an integer or as an integral number (17.0), within int's range.
std::optional<int> ReadWholeNumber(const Engine::Json& v) {
    if (v.is_number_integer()) {
        // Unsigned numbers are compared as uint64_t because a value above int64_t's maximum would
        // not survive the signed read below. For example, 3000000000 exceeds 2147483647 and yields
        // empty.
        if (v.is_number_unsigned())
            return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                       ? std::optional<int>(static_cast<int>(v.get<uint64_t>()))
                       : std::nullopt;
        const int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range test is written as a negation so that NaN, which fails every comparison, is
        // rejected too. It must precede the cast, since converting an out-of-range double to int
        // is undefined. 17.0 passes and gives 17; 17.5 differs from its floor 17 and gives empty.
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::floor(d))
            return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

// Reads a stored profile member by member. A missing member keeps its constructed value; one
// that cannot be read takes the fresh profile's value and is named in `problems` (an entry of
// the item maps that cannot be read is left out); the others keep their values.
// False only when the text is no JSON object at all.
bool Parse(const std::string& text, User::UserData& out, std::string& why, std::vector<std::string>& problems) {
    auto doc = Engine::JsonUtil::Parse(text, &why);
    if (!doc) return false;
    if (!doc->is_object()) {
        why = "not a JSON object";
        return false;
    }
    // `d` keeps its constructed zeros and empty maps, so a missing "stageId" stays 0 until
    // Sanitize raises it to 1. `fresh` only supplies replacements for members that are present but
    // unreadable.
    User::UserData d, fresh;
    fresh.Init();
    auto readInt = [&](const char* key, int& field, int freshValue) {
        auto it = doc->find(key);
        if (it == doc->end()) return;
        if (auto value = ReadWholeNumber(*it)) {
            field = *value;
        } else {
            field = freshValue;
            problems.push_back(std::string("\"") + key + "\" is not an integer");
        }
    };
    readInt("stageId", d.stageId, fresh.stageId);
    readInt("rank", d.rank, fresh.rank);
    readInt("titleProgress", d.titleProgress, fresh.titleProgress);
    if (auto it = doc->find("ownItems"); it != doc->end()) {
        if (!it->is_object()) {
            for (const auto& [id, amount] : fresh.ownItems) d.ownItems[id] = amount;
            problems.push_back("\"ownItems\" is not an object");
        } else
            for (const auto& [id, amount] : it->items()) {
                // A bad amount costs only its own entry: {"Pencil_00":1,"Pencil_03":"x"} keeps
                // Pencil_00 and reports Pencil_03.
                if (auto value = ReadWholeNumber(amount))
                    d.ownItems[id] = *value;
                else
                    problems.push_back("the amount of \"" + id + "\" is not an integer");
            }
    }
    if (auto it = doc->find("equipItems"); it != doc->end()) {
        if (!it->is_object()) {
            for (const auto& [type, id] : fresh.equipItems) d.equipItems[type] = id;
            problems.push_back("\"equipItems\" is not an object");
        } else
            for (const auto& [type, id] : it->items()) {
                if (id.is_string())
                    d.equipItems[type] = id.get<std::string>();
                else
                    problems.push_back("the equipped item of \"" + type + "\" is not a text");
            }
    }
    // The result is handed over only here, so a false return leaves `out` untouched.
    out = std::move(d);
    return true;
}

// Repairs what would misbehave later: a level below 1. Item ids stay as written; they are
// checked where they become resource paths.
void Sanitize(User::UserData& d) {
    if (d.stageId < 1) d.stageId = 1;
}

}  // namespace

User::UserData User::data;
bool User::loaded = false;

// Sets its entries without clearing the maps, so it belongs on a newly constructed record; other
// entries would remain beside the defaults.
void User::UserData::Init() {
    stageId = 1;
    ownItems[kDefaultPencil] = 1;
    equipItems[ToString(ItemType::Pencil)] = kDefaultPencil;
    equipItems[ToString(ItemType::Texture)] = kDefaultTexture;
    rank = 0;
    titleProgress = 0;
}

void User::EnsureLoaded() {
    // The initializer of a function-local static runs once per process, which keeps the hook from
    // being registered again on each accessor call.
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

// Calling this directly rereads the stored entry and discards changes that exist only in memory.
// The flag is set first and stays set on every path, so an unreadable profile is parsed and
// reported once, not at each access.
void User::Load() {
    loaded = true;
    const std::string text = Engine::PlayerPrefs::GetString(USER_DATA, "");
    data = UserData();
    if (text.empty()) {
        // An entry of another kind than the text written here is no profile, but kept.
        if (const std::string other = Engine::PlayerPrefs::StoredText(USER_DATA); !other.empty()) {
            Engine::Debug::LogError("User: the stored profile is not a text (" + Engine::Abbreviated(other) +
                                    "); it is kept under " + USER_DATA_UNREADABLE + " and a fresh profile is used");
            Engine::PlayerPrefs::SetString(USER_DATA_UNREADABLE, other);
        }
        // The fresh profile lives in memory only; the stored entry stays as it was until the next
        // Save.
        data.Init();
        return;
    }
    std::string why;
    std::vector<std::string> problems;
    if (!Parse(text, data, why, problems)) {
        Engine::Debug::LogError("User: the stored profile cannot be read (" + why + "); it is kept under " +
                                USER_DATA_UNREADABLE + " and a fresh profile is used");
        Engine::PlayerPrefs::SetString(USER_DATA_UNREADABLE, text);
        data = UserData();
        data.Init();
        return;
    }
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            Engine::Debug::LogError("User: part of the stored profile cannot be read (" + problem +
                                    "); it takes its default, the text is kept under " + USER_DATA_UNREADABLE);
        // The whole text is copied once, however many problems were logged, because the next Save
        // writes the repaired record without the entries that were left out.
        Engine::PlayerPrefs::SetString(USER_DATA_UNREADABLE, text);
    }
    Sanitize(data);
}

namespace {

// Compact JSON in field order, maps in insertion order.
std::string Serialize(const User::UserData& d) {
    // These keys must match the ones Parse looks up. A mismatch would go unreported, since Parse
    // treats a missing member as normal.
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
    // Without loading first, a Save made before any other access would write an empty record over
    // the stored profile.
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

// Moves at most one rung per call and carries no surplus over. With a requirement of 5, writing 3
// stores 3; writing 8 moves to the next rank with progress 0; on the last rung, 8 is stored as 5.
void User::SetTitleProgress(int value) {
    EnsureLoaded();
    // A rank without a rung (the ladder was re-authored) climbs from the nearest rung.
    const UserTitle::TitleData* title = UserTitle::NearestTitle(data.rank);
    if (!title) {
        data.titleProgress = value;
    } else if (value < title->levelPassRequire) {
        // The rank is written even without a climb, so that a rank missing from the ladder settles
        // on the rung whose requirement was just applied.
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
    // A first addition stores the amount as given; only an existing amount goes through the
    // clamped sum.
    if (it == data.ownItems.end())
        data.ownItems.emplace(itemId, static_cast<int>(amount));
    else
        it->second = Engine::AddClamped(it->second, amount);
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
    // Entries are keyed by type name, so a new id replaces the previous one of that type.
    // Ownership is not consulted here.
    data.equipItems[ToString(type)] = itemId;
    Save();
}

std::string User::GetEquipItem(ItemType type) {
    EnsureLoaded();
    auto it = data.equipItems.find(ToString(type));
    // An empty string means nothing is recorded for the type, as happens when Parse left out an
    // unreadable entry.
    return it == data.equipItems.end() ? std::string() : it->second;
}
