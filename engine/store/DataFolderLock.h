#pragma once
// One running game per save folder. Two processes on one folder would both
// play and the last writer would win, losing a whole run's progress without a
// word; the second start is refused instead. The lock is an advisory lock on
// <dataDir>/stackserve.lock that the system drops when its holder exits, a
// crash included, so it never needs clearing by hand.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
  public:
    enum class Result {
        Taken,          // this process holds the folder
        HeldElsewhere,  // another running game holds it: do not start
        Unavailable     // no lock file can be made here (a read-only folder): nothing can be saved anyway
    };

    // Takes the folder's lock, or says why not in `why` (for the player).
    static Result Take(const std::filesystem::path& dataDir, std::unique_ptr<DataFolderLock>& lock,
                       std::string& why);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
