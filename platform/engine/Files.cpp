/*
 * Reads whole files up to a size limit and holds an exclusive lock on a data folder. Both
 * operations report failure by returning false with a message in `error`, and leave `error` alone
 * on success. The lock belongs to the open descriptor kept in m_Fd, so it lasts until the
 * destructor or a later successful Acquire closes it.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Engine::Files {

bool ReadCapped(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        error = path.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        if (n == 0) break;
        // Tested before appending, so `out` never exceeds the cap; a file of exactly maxBytes
        // still passes.
        if (out.size() + n > maxBytes) {
            out.clear();
            out.shrink_to_fit();
            error = path.string() + ": larger than " + std::to_string(maxBytes >> 10) + " KB, not read";
            return false;
        }
        out.append(buffer, n);
    }
    // fread returns 0 both at the end and on an error; without this test a partly read file would
    // pass as whole.
    if (std::ferror(f.get())) {
        out.clear();
        error = path.string() + ": read error";
        return false;
    }
    return true;
}

bool FolderLock::Acquire(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / "run.lock";
    // Opened without O_TRUNC, since at this point the file may still hold another run's process
    // number. O_CLOEXEC keeps a program started from this process from inheriting the descriptor
    // and the lock with it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = file.string() + ": cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because pread and close may overwrite errno.
        const int why = errno;
        char holder[32] = {};
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        ::close(fd);
        if (why == EWOULDBLOCK)
            error = "the data folder " + dir.string() + " is in use by another run" +
                    (n > 0 ? " (process " + std::string(holder, static_cast<size_t>(n)) + ")" : std::string());
        else
            error = file.string() + ": cannot be locked (" + std::strerror(why) + ")";
        return false;
    }
    const std::string pid = std::to_string(::getpid());
    // A note of the holder for the message of a second run; the lock holds without it.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    // An earlier lock is given up only once the new one is held, so a failed Acquire leaves it in
    // place.
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = fd;
    return true;
}

FolderLock::~FolderLock() {
    if (m_Fd >= 0) ::close(m_Fd);
}

}  // namespace Engine::Files
