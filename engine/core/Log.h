#pragma once
// Plain diagnostics to stderr and, once a data folder is known, to a log file
// there. Nothing in the game depends on what is logged.
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
  public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Also append to this file (created if needed); empty closes it.
    static void SetFile(const std::string& path);
    // Keep the last messages in memory, for tests that check what was reported.
    static void CaptureForTests(bool on);
    static std::string Captured();

    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Debug(const A&... a) {
        Emit(LogLevel::Debug, a...);
    }
    template <class... A>
    static void Info(const A&... a) {
        Emit(LogLevel::Info, a...);
    }
    template <class... A>
    static void Warning(const A&... a) {
        Emit(LogLevel::Warning, a...);
    }
    template <class... A>
    static void Error(const A&... a) {
        Emit(LogLevel::Error, a...);
    }

  private:
    template <class... A>
    static void Emit(LogLevel level, const A&... a) {
        if (level < Level()) return;
        std::ostringstream s;
        (s << ... << a);
        Write(level, s.str());
    }
};

}  // namespace engine
