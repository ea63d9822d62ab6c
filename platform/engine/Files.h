#pragma once
// Reading a whole file that comes from outside the game (a command-line option, the data
// folder, the shipped resources) with a cap on its size, so a huge or endless file (a device
// such as /dev/zero) is refused with a clear error instead of filling memory.
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine::Files {

// Caps of the readers; each is far above what the game ships or writes.
constexpr size_t kMaxOptionFile = 4u << 20;     // a device profile, a remote configuration
constexpr size_t kMaxResourceFile = 16u << 20;  // one shipped text, stage, sound or picture
constexpr size_t kMaxStoreFile = 256u << 20;    // the preferences store
// The largest picture side a decoder may return (a picture of 8192 x 8192 takes 256 MB).
constexpr int kMaxPictureSide = 8192;

// The file's bytes; false with `error` set ("<path>: ...") when it cannot be opened or holds
// more than `maxBytes` (reading stops there).
bool ReadCapped(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string& error);

// A lock on a data folder held while it lives, so that two runs never write one folder's store
// over each other: the lock file "run.lock" in the folder, locked with flock, which the system
// drops when the process ends however it ends.
class FolderLock {
public:
    // False with `error` set when the folder cannot be made or another process holds its lock.
    bool Acquire(const std::filesystem::path& dir, std::string& error);
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    int m_Fd = -1;
};

}  // namespace Engine::Files
