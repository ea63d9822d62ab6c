/*
 * Appends JSON objects as lines to files in the persistent data folder, with one mutex that
 * serialises the writes and the list of failing files.
 */
#include "platform/sdk/JsonLines.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/engine/Application.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

namespace {
std::mutex g_FileMutex;
// Files that could not be appended to since their last good write: warned about once.
std::set<std::string> g_Failing;
}  // namespace

std::string JsonLines::PathOf(const std::string& fileName) {
    return (std::filesystem::path(Application::persistentDataPath()) / fileName).string();
}

void JsonLines::Append(const std::string& fileName, const Json& line) {
    // Dumped before the lock, so threads wait just for the file work.
    const std::string text = JsonUtil::Dump(line);
    std::lock_guard<std::mutex> lock(g_FileMutex);
    const std::string path = PathOf(fileName);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        // insert reports true for a path not yet in the set, so repeated failures warn once.
        if (g_Failing.insert(path).second)
            LogOnMainThread(LogType::Warning,
                            "Could not append to " + path + "; its events are dropped until it can be written again");
        return;
    }
    out << text << '\n';
    // Forgetting the path lets a later failure warn again.
    g_Failing.erase(path);
}

}  // namespace Engine::Sdk
