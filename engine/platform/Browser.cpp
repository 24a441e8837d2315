/*
 * Checks web addresses, records each request and, on the desktop, starts an opener program with
 * the address. DesktopBrowser goes through NullBrowser first, so a request is recorded once, even
 * if the opener then fails to start.
 */
#include "engine/platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {
// Only s is folded to lower case, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool Browser::IsWebUrl(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Without the unsigned cast, bytes from 0x80 up could compare as negative and be refused as
    // control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    const size_t hostEnd = url.find_first_of("/?#", rest);
    const std::string_view host =
        url.substr(rest, hostEnd == std::string_view::npos ? url.npos : hostEnd - rest);
    return !host.empty();
}

bool NullBrowser::OpenUrl(std::string_view url) {
    const bool ok = IsWebUrl(url);
    requests_.push_back({std::string(url), ok});
    if (!ok) Log::Warning("browser: refused to open \"", url, "\": only http and https addresses are opened");
    return ok;
}

bool DesktopBrowser::OpenUrl(std::string_view url) {
    if (!NullBrowser::OpenUrl(url)) return false;
    if (opener_.empty()) return true;
    // argv needs writable, null-terminated text, which a string_view does not promise.
    std::string address(url);
    char* argv[] = {opener_.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp is fork + exec without running anything in the child between the two.
    const int err = ::posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Error("browser: cannot start ", opener_, " (", std::strerror(err), ")");
        return false;
    }
    // Collect the opener when it exits, so it does not linger as a zombie.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    // True means the opener started; its exit status is not looked at.
    return true;
}

}  // namespace engine
