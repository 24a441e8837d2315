/*
 * Adds a file to the in-memory channels and schedule of NullNotifications. The constructor loads
 * what an earlier run saved; after that the base class edits its lists and calls Changed, which
 * rewrites the whole file from them. The keys Load reads must be ones the ToJson helpers write,
 * since a missing key makes it give up the whole file.
 */
#include "engine/platform/DesktopNotifications.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/JsonLine.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

Json ToJson(const NotificationChannel& c) {
    return {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
}

Json ToJson(const ScheduledNotification& n) {
    // fireAt is there for people to read; Load takes the time from fireAtSeconds alone.
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"fireAt", n.fireAt.ToString()},
            {"fireAtSeconds", n.fireAt.Seconds()},
            {"channel", n.channel},
            {"smallIcon", n.smallIcon}};
}
}  // namespace

DesktopNotifications::DesktopNotifications(const std::filesystem::path& dataDir) : file_(dataDir, kFileName) {
    // The base class leaves a granted permission as it is, so `answer` has no effect here.
    permission_ = NotificationPermission::Granted;
    Load();
}

void DesktopNotifications::Load() {
    std::error_code ec;
    // No file is the normal first run and is not logged.
    if (!std::filesystem::exists(file_.path(), ec)) return;
    std::ifstream in(file_.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const Json j = Json::parse(text.str());
        // Filled aside and moved in only once every entry has been read, so one bad entry leaves
        // both members empty, not half loaded.
        std::vector<NotificationChannel> channels;
        std::vector<ScheduledNotification> scheduled;
        for (const Json& c : j.at("channels"))
            channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                c.at("description").get<std::string>(), c.at("importance").get<int>()});
        for (const Json& s : j.at("scheduled"))
            scheduled.push_back({s.at("id").get<int>(), s.at("title").get<std::string>(),
                                 s.at("text").get<std::string>(),
                                 DateTime::FromSeconds(s.at("fireAtSeconds").get<int64_t>()),
                                 s.at("channel").get<std::string>(), s.at("smallIcon").get<std::string>()});
        channels_ = std::move(channels);
        scheduled_ = std::move(scheduled);
    } catch (const Json::exception& e) {
        Log::Error(file_.path().string(), ": not a notification schedule (", e.what(),
                   "); starting with none");
    }
}

void DesktopNotifications::Changed() {
    Json j = {{"channels", Json::array()}, {"scheduled", Json::array()}};
    for (const NotificationChannel& c : channels_) j["channels"].push_back(ToJson(c));
    for (const ScheduledNotification& n : scheduled_) j["scheduled"].push_back(ToJson(n));
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw.
    file_.Replace(j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

}  // namespace engine
