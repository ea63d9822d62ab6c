/*
 * Keeps preferences in a typed map in memory and writes the whole map to one JSON file. Each
 * getter, setter and delete loads the file first through EnsureLoaded. An accepted change raises
 * g_Dirty, which a later FlushIfDirty turns into a write, while Save writes without waiting.
 * WriteFile lowers the flag only once the new file has replaced the old one, so after a failure
 * the change stays pending and g_WaitFrames paces the next try.
 */
#include "platform/engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <variant>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/json.h"

namespace Engine {

namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value> g_Values;
bool g_Loaded = false;
bool g_Dirty = false;
int g_Writes = 0;
namespace fs = std::filesystem;

// Renames prefs.json to prefs.json.unreadable, so that the next write of the store does not
// overwrite the content that failed to parse.
void KeepAside(const fs::path& file, const std::string& why) {
    fs::path aside = file;
    aside += ".unreadable";
    std::error_code ec;
    fs::rename(file, aside, ec);
    Debug::LogError("PlayerPrefs: the stored preferences could not be read (" + why + "); kept as " +
                    aside.filename().string() + ", starting from defaults");
}

// One stored entry {"t": kind, "v": value}; empty when the reader would refuse it (a number out
// of its type's range included: the writer never stores one).
std::optional<Value> ReadEntry(const Json& e) {
    if (!e.is_object()) return std::nullopt;
    auto t = e.find("t");
    auto v = e.find("v");
    if (t == e.end() || v == e.end() || !t->is_string()) return std::nullopt;
    const std::string& kind = t->get_ref<const std::string&>();
    if (kind == "i" && v->is_number_integer()) {
        // Unsigned numbers are compared before any signed conversion, because a huge one could
        // wrap to a value that looks in range. For example, 3000000000 exceeds the int maximum of
        // 2147483647 and the entry is refused.
        if (v->is_number_unsigned()) {
            const auto u = v->get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return Value(static_cast<int>(u));
        }
        const auto i = v->get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(static_cast<int>(i));
    }
    if (kind == "f" && v->is_number()) {
        const double d = v->get<double>();
        // The range is tested while the value is still a double, since converting one beyond the
        // float range is undefined. 1e39 is refused here, as the largest float is about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return Value(static_cast<float>(d));
    }
    if (kind == "s" && v->is_string()) return Value(v->get<std::string>());
    return std::nullopt;
}

void EnsureLoaded() {
    if (g_Loaded) return;
    // Set before reading, so a missing or unreadable file is tried once and not on every access.
    // Unload lowers it again.
    g_Loaded = true;
    g_Values.clear();
    const fs::path file = PlayerPrefs::FilePath();
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string err;
    auto doc = JsonUtil::Parse(ss.str(), &err);
    if (!doc || !doc->is_object()) {
        KeepAside(file, doc ? "not an object" : err);
        return;
    }
    // A bad entry is dropped alone; the others keep their values.
    std::map<std::string, Value> values;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (auto value = ReadEntry(it.value())) {
            values[it.key()] = std::move(*value);
        } else {
            Debug::LogError("PlayerPrefs: dropped the unreadable stored entry \"" + it.key() + "\"");
        }
    }
    g_Values = std::move(values);
}

void Touch() { g_Dirty = true; }
}  // namespace

std::string PlayerPrefs::FilePath() {
    const std::string dir = Application::persistentDataPath();
    if (dir.empty()) return "";
    return (fs::path(dir) / "prefs.json").string();
}

void PlayerPrefs::SetInt(const std::string& k, int v) {
    EnsureLoaded();
    g_Values[k] = v;
    Touch();
}
int PlayerPrefs::GetInt(const std::string& k, int d) {
    EnsureLoaded();
    auto it = g_Values.find(k);
    if (it == g_Values.end()) return d;
    // There is no conversion between kinds: after SetFloat on a key with 2.0, GetInt with default
    // 5 answers 5. The other getters follow the same rule.
    if (auto* p = std::get_if<int>(&it->second)) return *p;
    return d;
}
void PlayerPrefs::SetFloat(const std::string& k, float v) {
    EnsureLoaded();
    // JSON has no NaN or infinity: such a value could not be read back.
    if (!std::isfinite(v)) {
        Debug::LogError("PlayerPrefs: refused a non-finite float for \"" + k + "\"; the stored value is kept");
        return;
    }
    g_Values[k] = v;
    Touch();
}
float PlayerPrefs::GetFloat(const std::string& k, float d) {
    EnsureLoaded();
    auto it = g_Values.find(k);
    if (it == g_Values.end()) return d;
    if (auto* p = std::get_if<float>(&it->second)) return *p;
    return d;
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) {
    EnsureLoaded();
    g_Values[k] = v;
    Touch();
}
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
    EnsureLoaded();
    auto it = g_Values.find(k);
    if (it == g_Values.end()) return d;
    if (auto* p = std::get_if<std::string>(&it->second)) return *p;
    return d;
}
bool PlayerPrefs::HasKey(const std::string& k) {
    EnsureLoaded();
    return g_Values.count(k) > 0;
}
void PlayerPrefs::DeleteKey(const std::string& k) {
    EnsureLoaded();
    if (g_Values.erase(k)) Touch();
}
void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    g_Values.clear();
    Touch();
}

namespace {
// An unwritable store (read-only folder, full disk) is retried after a growing pause, each kind
// of failure logged once; the game plays on from the values in memory.
constexpr int kFirstRetryFrames = 60;
constexpr int kLongestRetryFrames = 600;
std::set<std::string> g_LoggedFailures;
int g_RetryFrames = 0;  // the pause after the last failure
int g_WaitFrames = 0;   // frames left before the next write-behind

// Doubles the pause after each failure in a row: 60, 120, 240, 480, then 600, where 960 is capped.
// A successful write or Unload resets it. The set makes each distinct message appear once until
// then.
void Failed(const std::string& kind) {
    if (g_LoggedFailures.insert(kind).second)
        Debug::LogError("PlayerPrefs: the store cannot be written (" + kind +
                        "); playing on from memory, retrying later");
    g_RetryFrames = g_RetryFrames == 0 ? kFirstRetryFrames : std::min(2 * g_RetryFrames, kLongestRetryFrames);
    g_WaitFrames = g_RetryFrames;
}

void WriteFile() {
    EnsureLoaded();
    const std::string path = PlayerPrefs::FilePath();
    if (path.empty()) return;
    Json doc = Json::object();
    for (const auto& [k, v] : g_Values) {
        Json e;
        if (auto* i = std::get_if<int>(&v))
            e = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&v))
            e = {{"t", "f"}, {"v", *f}};
        else
            e = {{"t", "s"}, {"v", std::get<std::string>(v)}};
        doc[k] = e;
    }
    const std::string text = JsonUtil::Dump(doc);
    std::error_code ec;
    // The error code is not examined here, because a folder that is still missing makes the open
    // below fail, and that is reported.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // One temporary file per process: two processes on one data folder never write into the same.
    const std::string tmp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Failed("cannot create " + fs::path(tmp).filename().string() + ": " + std::strerror(errno));
        return;
    }
    size_t off = 0;
    int writeError = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is counted as a full disk; carrying on
            // would loop without progress.
            writeError = n < 0 ? errno : ENOSPC;
            break;
        }
        off += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave prefs.json replaced
    // by an incomplete file.
    if (!writeError && ::fsync(fd) != 0) writeError = errno;
    ::close(fd);
    if (writeError) {
        std::remove(tmp.c_str());
        Failed(std::string("cannot write the temporary file: ") + std::strerror(writeError));
        return;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        // Saved first because the remove below may change errno.
        const int renameError = errno;
        std::remove(tmp.c_str());
        Failed(std::string("cannot replace prefs.json: ") + std::strerror(renameError));
        return;
    }
    if (!g_LoggedFailures.empty()) Debug::Log("PlayerPrefs: the store is written again");
    g_LoggedFailures.clear();
    g_RetryFrames = g_WaitFrames = 0;
    g_Dirty = false;
}
}  // namespace

// Ignores both the dirty flag and the retry pause. The call is counted even when the write fails.
void PlayerPrefs::Save() {
    ++g_Writes;
    WriteFile();
}

void PlayerPrefs::FlushIfDirty(bool evenWhileRetrying) {
    if (!g_Dirty) return;
    // The pause is counted in calls made while dirty, not in seconds: after a first failure 60
    // calls only count down and the next one writes.
    if (g_WaitFrames > 0 && !evenWhileRetrying) {
        --g_WaitFrames;
        return;
    }
    WriteFile();
}

// Discards changes that were not written yet, so flush or save first if they matter. The Save
// count is kept.
void PlayerPrefs::Unload() {
    g_LoggedFailures.clear();
    g_RetryFrames = g_WaitFrames = 0;
    g_Values.clear();
    g_Loaded = false;
    g_Dirty = false;
}

int PlayerPrefs::saveCount() { return g_Writes; }

}  // namespace Engine
