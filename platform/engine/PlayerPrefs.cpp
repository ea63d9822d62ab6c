#include "platform/engine/PlayerPrefs.h"

#include <fcntl.h>
#include <signal.h>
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
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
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

// A free name beside the store for a copy of it: prefs.json.unreadable, then .unreadable.1 ...,
// so an earlier copy is never overwritten.
fs::path AsideName(const fs::path& file) {
    std::error_code ec;
    for (int n = 0;; ++n) {
        fs::path aside = file;
        aside += n == 0 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
        if (!fs::exists(aside, ec)) return aside;
    }
}

// Moves (nothing of it could be read) or copies (part of it was read) the store aside.
void KeepAside(const fs::path& file, const std::string& why, bool partly) {
    const fs::path aside = AsideName(file);
    std::error_code ec;
    if (partly)
        fs::copy_file(file, aside, ec);
    else
        fs::rename(file, aside, ec);
    Debug::LogError("PlayerPrefs: the stored preferences could not be read" + std::string(partly ? " whole" : "") +
                    " (" + why + "); kept as " + aside.filename().string() +
                    (partly ? ", playing on with the entries that read" : ", starting from defaults"));
}

// Temporary files of writes that never finished (the process was killed between the write and
// the rename). Another live process's file is left alone.
void ClearStaleTemporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp.";
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec)) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long long number = std::stoll(digits);
        if (number > std::numeric_limits<pid_t>::max()) continue;
        const pid_t pid = static_cast<pid_t>(number);
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

// The end of the JSON string starting at text[i] (a quote), or npos.
size_t StringEnd(const std::string& text, size_t i) {
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string::npos;
}

// The end of the JSON value starting at text[i]: past its closing bracket, or at the comma or
// bracket that follows a plain value; npos when the text ends inside it.
size_t ValueEnd(const std::string& text, size_t i) {
    int depth = 0;
    for (size_t j = i; j < text.size(); ++j) {
        const char c = text[j];
        if (c == '"') {
            j = StringEnd(text, j);
            if (j == std::string::npos) return j;
            if (depth == 0) return j;
            --j;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) return j;
            if (--depth == 0) return j + 1;
        } else if (c == ',' && depth == 0) {
            return j;
        }
    }
    return depth == 0 && text.size() > i ? text.size() : std::string::npos;
}

size_t SkipSpace(const std::string& text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i;
}

// The store's entries in file order, each key with its value's JSON; read one by one so that a
// store damaged after some entries (cut short, junk in the middle) still gives those entries.
// `damage` says where the reading stopped early; empty when the whole text was an object.
std::vector<std::pair<std::string, std::optional<Json>>> ReadEntries(const std::string& text, std::string& damage) {
    std::vector<std::pair<std::string, std::optional<Json>>> entries;
    size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') {
        damage = "not a JSON object";
        return entries;
    }
    i = SkipSpace(text, i + 1);
    for (bool first = true;; first = false) {
        if (i < text.size() && text[i] == '}') {
            if (SkipSpace(text, i + 1) != text.size()) damage = "text after the end of the object";
            return entries;
        }
        if (!first) {
            if (i >= text.size() || text[i] != ',') break;
            i = SkipSpace(text, i + 1);
        }
        if (i >= text.size() || text[i] != '"') break;
        const size_t keyEnd = StringEnd(text, i);
        if (keyEnd == std::string::npos) break;
        auto key = JsonUtil::Parse(text.substr(i, keyEnd - i));
        i = SkipSpace(text, keyEnd);
        if (!key || !key->is_string() || i >= text.size() || text[i] != ':') break;
        i = SkipSpace(text, i + 1);
        const size_t valueEnd = ValueEnd(text, i);
        if (valueEnd == std::string::npos) break;
        entries.emplace_back(key->get<std::string>(), JsonUtil::Parse(text.substr(i, valueEnd - i)));
        i = SkipSpace(text, valueEnd);
    }
    damage = i >= text.size() ? "the text ends early" : "damaged at byte " + std::to_string(i);
    return entries;
}

// One stored entry {"t": kind, "v": value}; empty when the reader would refuse it (a number out
// of its type's range included: the writer never stores one). A text is moved out of `e`.
std::optional<Value> ReadEntry(Json& e) {
    if (!e.is_object()) return std::nullopt;
    auto t = e.find("t");
    auto v = e.find("v");
    if (t == e.end() || v == e.end() || !t->is_string()) return std::nullopt;
    const std::string& kind = t->get_ref<const std::string&>();
    if (kind == "i" && v->is_number_integer()) {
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
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return Value(static_cast<float>(d));
    }
    if (kind == "s" && v->is_string()) return Value(std::move(v->get_ref<std::string&>()));
    return std::nullopt;
}

void EnsureLoaded() {
    if (g_Loaded) return;
    g_Loaded = true;
    g_Values.clear();
    const fs::path file = PlayerPrefs::FilePath();
    if (file.empty()) return;
    ClearStaleTemporaries(file);
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::string text, error;
    if (!Files::ReadCapped(file, Files::kMaxStoreFile, text, error)) {
        KeepAside(file, error, false);
        return;
    }
    std::string damage;
    auto entries = ReadEntries(text, damage);
    text.clear();
    text.shrink_to_fit();
    // A bad entry is dropped alone; the others keep their values. Of two entries under one key
    // (which the writer never makes) the first that reads is kept.
    std::map<std::string, Value> values;
    std::vector<std::string> duplicates;
    for (auto& [key, json] : entries) {
        std::optional<Value> value = json ? ReadEntry(*json) : std::nullopt;
        if (!value) {
            Debug::LogError("PlayerPrefs: dropped the unreadable stored entry \"" + key + "\"");
        } else if (!values.emplace(key, std::move(*value)).second) {
            duplicates.push_back(key);
        }
    }
    if (!duplicates.empty() && damage.empty()) damage = "the key \"" + duplicates.front() + "\" is stored twice";
    if (!damage.empty()) KeepAside(file, damage, !entries.empty());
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
std::string PlayerPrefs::StoredText(const std::string& k) {
    EnsureLoaded();
    auto it = g_Values.find(k);
    if (it == g_Values.end()) return "";
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else
                return JsonUtil::Dump(Json(v));
        },
        it->second);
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
