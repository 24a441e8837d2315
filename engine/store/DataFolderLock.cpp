/*
 * Ties an flock on a file in the save folder to the lifetime of an object. Take opens the file and
 * tries the lock without waiting; only success fills the caller's pointer, and failures leave it
 * alone. The object then owns the descriptor until its destructor closes it.
 */
#include "engine/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::Result DataFolderLock::Take(const std::filesystem::path& dataDir,
                                            std::unique_ptr<DataFolderLock>& lock, std::string& why) {
    const std::filesystem::path file = dataDir / "stackserve.lock";
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise hold
    // the lock on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "the lock file " + file.string() + " cannot be made (" + std::strerror(errno) + ")";
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            why = "another Stack & Serve is already running on the save folder " + dataDir.string() +
                  "; close it first (two games on one save would overwrite each other's progress)";
            return Result::HeldElsewhere;
        }
        why = "the save folder " + dataDir.string() + " cannot be locked (" + std::strerror(error) + ")";
        return Result::Unavailable;
    }
    lock.reset(new DataFolderLock(fd));
    return Result::Taken;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace engine
