/*
 * Filters messages by level, then writes those that pass to stderr, an optional append-mode file
 * and an optional in-memory buffer. The calls share one LogState, and its mutex keeps the file
 * handle and buffer consistent while a message goes out. The level test runs before the lock, so
 * filtered messages cost little.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    LogLevel level = LogLevel::Info;
    std::FILE* file = nullptr;
    bool capture = false;
    std::string captured;
    std::mutex mutex;  // the audio thread of the window build may log too
};
LogState& State() {
    // Built on first use, so logging works even from other static initialisers.
    static LogState s;
    return s;
}
const char* Tag(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "";
    }
}
}  // namespace

void Log::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Log::Level() {
    return State().level;
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // A failed open leaves null here, and Write then skips the file.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::CaptureForTests(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capture = on;
    s.captured.clear();
}

std::string Log::Captured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.captured;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (level < s.level) return;
    std::lock_guard lock(s.mutex);
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", Tag(level), static_cast<int>(message.size()), message.data());
        std::fflush(s.file);
    }
    if (s.capture) {
        s.captured.append(message);
        s.captured.push_back('\n');
    }
}

}  // namespace engine
