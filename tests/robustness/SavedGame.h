#pragma once
// The saved game as a killed or finished run left it, read straight from the
// file (SQLite's own integrity check, every value of its kind), and the built
// game started headless as a child process with an argument list, never a
// shell line.
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace savedgame {
using path = std::filesystem::path;

struct Saved {
    std::string integrity;
    std::vector<std::string> malformed;  // "key: why"
    std::map<std::string, int64_t> ints;
    std::map<std::string, std::string> texts;
};

// Everything is read straight from the file, as the killed process left it.
inline Saved ReadSaved(const path& file) {
    Saved out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return out;
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            out.integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const int kind = sqlite3_column_int(s, 1), type = sqlite3_column_type(s, 2);
            if (kind == 0) {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (type != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX)
                    out.malformed.push_back(key + ": not a 32-bit whole number");
                else
                    out.ints[key] = v;
            } else if (kind == 1) {
                // NaN is stored as NULL; anything else must be a finite number.
                if (type != SQLITE_NULL && ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) ||
                                            !std::isfinite(sqlite3_column_double(s, 2))))
                    out.malformed.push_back(key + ": not a number");
            } else if (kind == 2 && type == SQLITE_TEXT) {
                out.texts[key] = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            } else if (kind != 2 || type != SQLITE_BLOB) {
                out.malformed.push_back(key + ": of no known kind");
            }
        }
    } else {
        out.integrity += std::string(" no prefs table: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    return out;
}

inline int64_t IntOr(const Saved& s, const std::string& key, int64_t absent) {
    auto it = s.ints.find(key);
    return it == s.ints.end() ? absent : it->second;
}

#ifdef SS_STACKSERVE
// The built game, started headless on `dataDir`, its output in `log`.
inline pid_t StartGame(const path& dataDir, const path& log, uint64_t seed, const char* seconds,
                       const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {SS_STACKSERVE, "--headless",         "--seconds",  seconds,
                                     "--seed",      std::to_string(seed), "--data-dir", dataDir.string(),
                                     "--assets",    SS_SOURCE_ASSETS};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}
#endif

}  // namespace savedgame
