#pragma once
// Notifications on the desktop: nothing pops up, but the channels and the
// schedule are kept in notifications.json in the data folder (replaced
// atomically at every change), as the device would keep them across runs, so
// a designer can see what the game left scheduled. The permission is granted.
//
//   {"channels": [{"id": ..., "name": ..., "description": ..., "importance": 4}],
//    "scheduled": [{"id": 1, "title": ..., "text": ..., "fireAt": "2024-05-02 18:00:00", "fireAtSeconds":
//    ...,
//                   "channel": ..., "smallIcon": ...}]}
#include <filesystem>

#include "engine/platform/DataFile.h"
#include "engine/platform/Notifications.h"

namespace engine {

class DesktopNotifications final : public NullNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";
    // Picks up what an earlier run left; a damaged file is reported and replaced at the next change.
    explicit DesktopNotifications(const std::filesystem::path& dataDir);
    const std::filesystem::path& path() const { return file_.path(); }

  protected:
    void Changed() override;

  private:
    void Load();

    DataFile file_;
};

}  // namespace engine
