/*
 * Answers lookups on the title ladder and builds the ladder from JSON text. At static
 * initialisation it registers a loader that reads the text and hands it to FromJson; the lookups
 * then walk the datas list of the shared instance. Rank lookups compare stored rank values, while
 * name lookups step by list position, so the two agree on neighbours only while list order and
 * rank order match. The returned pointers point into datas and hold only as long as that vector is
 * unchanged.
 */
#include "services/UserTitle.h"

#include <cstdlib>

#include "platform/json.h"

namespace {

// The flag exists so that its initialiser does the registering. Absent text gives null with no log
// line; damaged text gives null and logs the reason.
const bool g_LoaderRegistered = [] {
    Engine::Resources::RegisterLoader<UserTitle>([](const std::string& path) -> std::shared_ptr<UserTitle> {
        auto text = Engine::Resources::LoadText(path);
        if (!text) return nullptr;
        std::string error;
        auto ladder = UserTitle::FromJson(text->text, &error);
        if (!ladder) {
            const auto file = Engine::Resources::Resolve(path, {".json"});
            Engine::Debug::LogError("UserTitle: " + (file ? file->string() : path) + " is damaged: " + error);
        }
        return ladder;
    });
    return true;
}();

const std::vector<UserTitle::TitleData>& Rungs() { return UserTitle::Instance()->datas; }

int IndexOf(const std::string& name) {
    const auto& rungs = Rungs();
    for (size_t i = 0; i < rungs.size(); ++i)
        if (rungs[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

UserTitle::~UserTitle() = default;

const UserTitle::TitleData* UserTitle::GetTitle(int rank) {
    for (const auto& t : Rungs())
        if (t.rank == rank) return &t;
    return nullptr;
}

const UserTitle::TitleData* UserTitle::NextTitle(int rank) { return GetTitle(rank + 1); }

const UserTitle::TitleData* UserTitle::PreTitle(int rank) { return rank == 0 ? nullptr : GetTitle(rank - 1); }

const UserTitle::TitleData* UserTitle::GetTitle(const std::string& name) {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &Rungs()[static_cast<size_t>(i)];
}

const UserTitle::TitleData* UserTitle::NextTitle(const std::string& name) {
    // An unknown name gives -1, so next is 0. The last of 5 rungs gives 5, which fails the size
    // check and yields null.
    const size_t next = static_cast<size_t>(IndexOf(name) + 1);
    return next < Rungs().size() ? &Rungs()[next] : nullptr;
}

const UserTitle::TitleData* UserTitle::PreTitle(const std::string& name) {
    const int i = IndexOf(name);
    return i <= 0 ? nullptr : &Rungs()[static_cast<size_t>(i - 1)];
}

const UserTitle::TitleData* UserTitle::NearestTitle(int rank) {
    if (const TitleData* exact = GetTitle(rank)) return exact;
    const TitleData* best = nullptr;
    for (const auto& t : Rungs()) {
        // With ranks 0 and 2 and a request for 1, both distances are 1 and rank 0 wins, whatever
        // the list order.
        const long d = std::labs(static_cast<long>(t.rank) - rank);
        const long bestD = best ? std::labs(static_cast<long>(best->rank) - rank) : 0;
        if (!best || d < bestD || (d == bestD && t.rank < best->rank)) best = &t;
    }
    return best;
}

std::shared_ptr<UserTitle> UserTitle::FromJson(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<UserTitle> {
        if (error) *error = why;
        return nullptr;
    };
    auto doc = Engine::JsonUtil::Parse(text);
    if (!doc || !doc->is_object() || !doc->contains("datas") || !(*doc)["datas"].is_array())
        return fail("a ladder is an object with a \"datas\" array");
    auto ladder = std::make_shared<UserTitle>();
    for (const auto& row : (*doc)["datas"]) {
        // One bad row rejects the whole ladder, including the rows already read. An empty array
        // passes and gives an empty ladder, not null.
        if (!row.is_object() || !row.contains("rank") || !row["rank"].is_number_integer() ||
            !row.contains("levelPassRequire") || !row["levelPassRequire"].is_number_integer())
            return fail("each title needs an integer \"rank\" and \"levelPassRequire\"");
        TitleData t;
        t.name = Engine::JsonUtil::GetString(row, "name", "");
        t.rank = row["rank"].get<int>();
        t.levelPassRequire = row["levelPassRequire"].get<int>();
        const std::string small = Engine::JsonUtil::GetString(row, "smallSize", "");
        const std::string medium = Engine::JsonUtil::GetString(row, "mediumSize", "");
        // Without a path the sprite pointer stays null.
        if (!small.empty()) t.smallSize = Engine::Resources::Load<Engine::Sprite>(small);
        if (!medium.empty()) t.mediumSize = Engine::Resources::Load<Engine::Sprite>(medium);
        ladder->datas.push_back(std::move(t));
    }
    return ladder;
}
