// The preferences store as found on disk, then the profile and the switches stored in it. The
// store the game writes back must read again without a refused entry.
#include <filesystem>
#include <string>

#include "fuzz/FuzzWorld.h"
#include "platform/engine.h"
#include "services/User.h"
#include "services/UserSetting.h"

using Engine::PlayerPrefs;

namespace {
void ReadEverything() {
    User::Load();
    (void)User::StageId();
    (void)User::GetEquipItem(ItemType::Pencil);
    Vesmer::GameUI::UserSetting::Load();
    (void)Vesmer::GameUI::UserSetting::GetSetting(Vesmer::GameUI::UserSetting::Music);
}

// Removes the copies of damaged stores set aside so far; true when there was one.
bool RemoveSetAsideCopies(const std::string& path) {
    const std::string prefix = std::filesystem::path(path).filename().string() + ".unreadable";
    bool found = false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            found = true;
            std::filesystem::remove(entry.path(), ec);
        }
    return found;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    (void)Fuzzing::DataDir();
    const std::string path = PlayerPrefs::FilePath();
    RemoveSetAsideCopies(path);
    Fuzzing::WriteFile(path, data, size);
    PlayerPrefs::Unload();
    ReadEverything();
    User::Save();
    Vesmer::GameUI::UserSetting::Save();

    // What was written reads back whole.
    PlayerPrefs::Unload();
    RemoveSetAsideCopies(path);
    int refused = 0;
    const Engine::SubscriptionId sub = Engine::Application::logMessageReceived.Add(
        [&](const std::string& text, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Error && text.rfind("PlayerPrefs", 0) == 0) ++refused;
        });
    (void)PlayerPrefs::HasKey(User::USER_DATA);
    Engine::Application::logMessageReceived.Remove(sub);
    if (RemoveSetAsideCopies(path) || refused) Fuzzing::Fail("the store written back was refused");
    ReadEverything();
    return 0;
}
