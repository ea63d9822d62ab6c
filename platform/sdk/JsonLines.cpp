/*
 * Each call turns one Json value into a line of text and appends it to a file under the persistent
 * data path, one writer at a time.
 */
#include "platform/sdk/JsonLines.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/engine/Application.h"
#include "platform/sdk/SdkThread.h"

namespace Engine::Sdk {

namespace {
std::mutex g_FileMutex;
}

std::string JsonLines::PathOf(const std::string& fileName) {
    return (std::filesystem::path(Application::persistentDataPath()) / fileName).string();
}

void JsonLines::Append(const std::string& fileName, const Json& line) {
    const std::string text = JsonUtil::Dump(line);
    std::lock_guard<std::mutex> lock(g_FileMutex);
    const std::string path = PathOf(fileName);
    // Binary mode keeps the line end a single newline on Windows too.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        LogOnMainThread(LogType::Warning, "Could not append to " + path);
        return;
    }
    out << text << '\n';
}

}  // namespace Engine::Sdk
