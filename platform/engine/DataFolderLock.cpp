/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor in a static. The
 * open descriptor is what holds the lock, so a failed Acquire closes its own and Release lets go
 * by closing. The process id written in the file serves the message alone and never decides who
 * holds the folder.
 */
#include "platform/engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/engine/Paths.h"

namespace engine {
namespace {
int& Fd() {
    static int fd = -1;
    return fd;
}
}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(std::string& why) {
    why.clear();
    if (Fd() >= 0) return Result::Held;
    const std::string folder = Paths::PersistentDataPath();
    const std::string file = (std::filesystem::path(folder) / FILE_NAME).string();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "the data folder " + folder + " cannot be locked (" + std::strerror(errno) + ")";
        return Result::Unavailable;
    }
    int rc;
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting; only
    // an interrupting signal is retried.
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, because pread and close may overwrite errno.
        int err = errno;
        char buf[32] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        if (err != EWOULDBLOCK) {
            why = "the data folder " + folder + " cannot be locked (" + std::strerror(err) + ")";
            return Result::Unavailable;
        }
        std::string holder(buf, n > 0 ? static_cast<size_t>(n) : 0);
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        bool pid = !holder.empty() && holder.find_first_not_of("0123456789") == std::string::npos;
        why = "the data folder " + folder + " is in use by another copy of the game" +
              (pid ? " (process " + holder + ")" : std::string());
        return Result::InUse;
    }
    // The holder's process id, for the message a second copy prints.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Without the truncation a shorter id would leave the tail of a longer old one behind it. A
    // failed write costs only the message, as the lock is already held.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    Fd() = fd;
    return Result::Held;
}

void DataFolderLock::Release() {
    if (Fd() < 0) return;
    ::close(Fd());
    Fd() = -1;
}

}  // namespace engine
