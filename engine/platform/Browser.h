#pragma once
// Opens a web page (the privacy policy) in the system browser. Only http and
// https addresses are accepted: anything else, or an address with spaces or
// control characters in it, is refused and logged. Every request is kept, so
// tests and headless runs can see what the game asked for.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Browser {
  public:
    virtual ~Browser() = default;
    // False when the address was refused or could not be handed to a browser.
    virtual bool OpenUrl(std::string_view url) = 0;

    // "http://" or "https://" (any case), a host, and no space or control character.
    static bool IsWebUrl(std::string_view url);
};

// Checks and records; opens nothing.
class NullBrowser : public Browser {
  public:
    struct Request {
        std::string url;
        bool accepted;
    };
    bool OpenUrl(std::string_view url) override;
    const std::vector<Request>& requests() const { return requests_; }

  private:
    std::vector<Request> requests_;
};

// Hands an accepted address to `opener` (usually "xdg-open"), started
// directly with the address as its one argument: no shell sees it. With no
// opener it only records, as NullBrowser does.
class DesktopBrowser final : public NullBrowser {
  public:
    explicit DesktopBrowser(std::string opener = {}) : opener_(std::move(opener)) {}
    bool OpenUrl(std::string_view url) override;

  private:
    std::string opener_;
};

}  // namespace engine
