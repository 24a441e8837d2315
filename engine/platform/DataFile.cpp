/*
 * Writes one file by appending lines or by swapping in a whole new text. Both paths ensure the
 * folder first and end in Failed or Succeeded, which share failing_ so that a run of failures logs
 * only its first error.
 */
#include "engine/platform/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
bool WriteAll(int fd, std::string_view a, std::string_view b = {}) {
    for (std::string_view part : {a, b}) {
        while (!part.empty()) {
            const ssize_t n = ::write(fd, part.data(), part.size());
            // A signal before any byte was written is no failure; a short write just continues
            // with the rest.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            part.remove_prefix(size_t(n));
        }
    }
    return true;
}
}  // namespace

DataFile::DataFile(std::filesystem::path folder, std::string fileName)
    : folder_(std::move(folder)), path_(folder_ / fileName) {}

bool DataFile::EnsureFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory(folder_, ec)) return true;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !std::filesystem::is_directory(folder_))
        return Failed("cannot create its folder", ec ? ec.value() : ENOTDIR);
    return true;
}

bool DataFile::AppendLine(std::string_view line) {
    if (!EnsureFolder()) return false;
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return Failed("cannot open", errno);
    const bool ok = WriteAll(fd, line, "\n");
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (!ok) return Failed("cannot append", err);
    Succeeded();
    return true;
}

bool DataFile::Replace(std::string_view text) {
    if (!EnsureFolder()) return false;
    // Beside the target, so the rename stays within one file system and replaces the old file in a
    // single step.
    const std::filesystem::path temp = path_.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed("cannot create a temporary file", errno);
    // The text must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    // Close can report a write error too, but an earlier error is kept as the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Failed("cannot replace", err);
    }
    // The rename itself is durable only once the folder is synced.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort: a failure here still counts as success, since the new
    // text is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Succeeded();
    return true;
}

bool DataFile::Failed(const char* what, int error) {
    if (!failing_) Log::Error(path_.string(), ": ", what, " (", std::strerror(error), "); not written");
    failing_ = true;
    return false;
}

void DataFile::Succeeded() {
    if (failing_) Log::Info(path_.string(), ": written again");
    failing_ = false;
}

}  // namespace engine
