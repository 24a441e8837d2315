// Opening the saved game: check the file, and move a damaged one aside rather
// than lose it or crash on it.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
enum class Outcome { Ok, Broken, Failed };

// Only what SQLite says about the file's own bytes (damaged, not a database,
// not our table, carrying code) sends it aside. Anything else (cannot open
// it or its journal, out of file descriptors, locked, disk full, I/O error,
// out of memory) leaves it where it is: the file may be fine, and it is read
// without writing rather than replaced by a new game.
Outcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
            return Outcome::Ok;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return Outcome::Broken;
        default:
            return Outcome::Failed;
    }
}

// The first column of the first row, or empty when there is none.
int QueryText(sqlite3* db, const char* sql, std::string& out, std::string& why) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    out.clear();
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(s, 0))
                out = reinterpret_cast<const char*>(text);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return rc;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value), nothing more.
int CheckTableShape(sqlite3* db, std::string& why) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", -1,
                                &s, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return rc;
    }
    struct Column {
        const char* name;
        const char* type;
        bool notNull;
        int pk;
    };
    static constexpr Column kWanted[] = {
        {"key", "TEXT", false, 1}, {"kind", "INTEGER", true, 0}, {"value", "", false, 0}};
    size_t n = 0;
    bool same = true;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (n < std::size(kWanted)) {
            const Column& c = kWanted[n];
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(s, i);
                return std::string_view(t ? reinterpret_cast<const char*>(t) : "");
            };
            same = same && SameName(text(0), c.name) && SameName(text(1), c.type) &&
                   (sqlite3_column_int(s, 2) != 0) == c.notNull && sqlite3_column_int(s, 3) == c.pk;
        }
        ++n;
    }
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return rc;
    if (!same || n != std::size(kWanted)) {
        why = "its prefs table has another shape";
        return SQLITE_FORMAT;
    }
    return SQLITE_OK;
}

// An empty database (a first start killed before its table was made) simply
// gets the table; one holding anything else must hold our table.
int CheckSchema(sqlite3* db, bool writing, std::string& why) {
    std::string count, type;
    int rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", count, why);
    if (rc != SQLITE_OK) return rc;
    if (count == "0" && !writing) {
        why = "it is empty and cannot be written";
        return SQLITE_CANTOPEN;
    }
    if (count == "0") {
        rc = sqlite3_exec(
            db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
        return rc;
    }
    rc = QueryText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", type, why);
    if (rc != SQLITE_OK) return rc;
    if (type != "table") {
        why = "it holds no prefs table";
        return SQLITE_FORMAT;
    }
    // A save is data: a trigger or view inside it would be code the game runs
    // on every write (one that deletes rows would wipe the save).
    std::string code;
    rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')", code, why);
    if (rc != SQLITE_OK) return rc;
    if (code != "0") {
        why = "it carries triggers or views";
        return SQLITE_FORMAT;
    }
    return CheckTableShape(db, why);
}

// Everything is checked before the journal mode is switched, so a file that
// is set aside is kept byte for byte as it was found.
int Configure(sqlite3* db, const fs::path& file, bool writing, std::string& why) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    // Nothing stored in the file may run as code, and no statement may
    // write to the schema behind SQLite's back.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
    int rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return rc;
    }
    // The first statement that reads the header: a file that is not a
    // database shows here.
    std::string check, mode;
    rc = QueryText(db, "PRAGMA quick_check(1)", check, why);
    if (rc != SQLITE_OK) return rc;
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        why = "quick check: " + check;
        return SQLITE_CORRUPT;
    }
    rc = CheckSchema(db, writing, why);
    if (rc != SQLITE_OK || !writing) return rc;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode, why);
    if (rc != SQLITE_OK) return rc;
    if (mode != "wal") Log::Warning(file.string(), " stays in journal mode ", mode, ", not WAL");
    return SQLITE_OK;
}

// Closing must not fold the journal of a file we are about to set aside into
// it: it is kept as it was found.
void CloseUntouched(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_close_v2(db);
}

fs::path Suffixed(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// prefs.sqlite3.broken-<local date and time>, numbered when one already has that name.
fs::path BrokenName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path base = Suffixed(file, std::string(".broken-") + stamp);
    fs::path name = base;
    for (int n = 2; Exists(name) || Exists(Suffixed(name, "-wal")); ++n)
        name = Suffixed(base, "-" + std::to_string(n));
    return name;
}

// The journal goes with its file: left behind, it would be replayed into the
// fresh one.
bool MoveAside(const fs::path& file, const fs::path& to, std::string& why) {
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        const fs::path from = Suffixed(file, suffix);
        if (suffix.size() && !Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, Suffixed(to, suffix), ec);
        if (ec) {
            why = "moving " + from.string() + " failed: " + ec.message();
            return false;
        }
    }
    return true;
}

std::string NotSaved(const fs::path& file, const std::string& why) {
    return "Progress cannot be saved this time: " + file.string() + " could not be opened (" + why +
           "). The game runs without saving; the file is left as it is.";
}
}  // namespace

struct SqlitePreferenceStore::Attempt {
    std::unique_ptr<SqlitePreferenceStore> store;
    Outcome outcome = Outcome::Failed;
    std::string why;
};

// For reading only: a file: URI, its path escaped so that no character of
// it reads as a URI parameter.
std::string ReadOnlyUri(const fs::path& file, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::TryOpen(const fs::path& file, Access access) {
    Attempt a;
    sqlite3* db = nullptr;
    const bool writing = access == Access::Write;
    int rc = writing
                 ? sqlite3_open_v2(file.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
                 : sqlite3_open_v2(ReadOnlyUri(file, access == Access::ReadImmutable).c_str(), &db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) rc = Configure(db, file, writing, a.why);
    if (rc != SQLITE_OK) {
        if (a.why.empty()) a.why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        a.outcome = Classify(rc);
        CloseUntouched(db);
        return a;
    }
    auto store = std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(db, file));
    rc = writing ? store->PrepareWrites(a.why) : SQLITE_OK;
    if (rc == SQLITE_OK) rc = store->Load(a.why);
    a.outcome = Classify(rc);
    if (rc != SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        return a;
    }
    if (!writing) {
        // Everything is in the mirror now; holding the file open would only
        // keep a reader on it.
        CloseUntouched(store->db_);
        store->db_ = nullptr;
    }
    a.store = std::move(store);
    return a;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& dataDir) {
    OpenResult result;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        result.message = "Progress cannot be saved this time: the data folder " + dataDir.string() +
                         " could not be created (" + ec.message() + ").";
        Log::Error(result.message);
        return result;
    }
    const fs::path file = dataDir / kFileName;
    const bool existed = Exists(file);
    Attempt first = TryOpen(file, Access::Write);
    // Something other than a file in the save's place (a folder, say) is
    // no save at all, however SQLite words it.
    std::error_code kindError;
    if (!first.store && existed && fs::status(file, kindError).type() != fs::file_type::regular) {
        first.outcome = Outcome::Broken;
        first.why = "it is not a file";
    }
    // A passing failure (out of file descriptors, a busy disk) often clears
    // within moments.
    for (int retry = 0; retry < 2 && !first.store && first.outcome == Outcome::Failed && existed; ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first = TryOpen(file, Access::Write);
    }
    if (first.store) {
        result.store = std::move(first.store);
        return result;
    }
    if (first.outcome == Outcome::Failed && existed) {
        // The save may be whole and only the folder unwritable (read-only,
        // full, the journal cannot be made): show the saved game, keep the
        // file as it is, and say that this run will not be saved.
        Attempt read = TryOpen(file, Access::Read);
        if (!read.store && read.outcome == Outcome::Failed) read = TryOpen(file, Access::ReadImmutable);
        if (read.store) {
            result.store = std::move(read.store);
            result.readOnly = true;
            result.message = "Progress will not be saved this time: " + file.string() +
                             " could not be opened for writing (" + first.why +
                             "). The saved game is shown and the file is left as it is.";
            Log::Error(result.message);
            return result;
        }
        if (read.outcome == Outcome::Broken) first = std::move(read);
    }
    if (first.outcome != Outcome::Broken || !existed) {
        result.message = NotSaved(file, first.why);
        Log::Error(result.message);
        return result;
    }
    const fs::path broken = BrokenName(file);
    std::string moveWhy;
    if (!MoveAside(file, broken, moveWhy)) {
        result.message = "Progress cannot be saved this time: " + file.string() + " could not be read (" +
                         first.why + ") nor moved aside (" + moveWhy + ").";
        Log::Error(result.message);
        return result;
    }
    result.brokenPath = broken;
    Attempt fresh = TryOpen(file, Access::Write);
    if (!fresh.store) {
        result.message = "Saved progress could not be read (" + first.why + ") and was kept as " +
                         broken.string() + "; a new save could not be started either (" + fresh.why +
                         "), so the game runs without saving.";
        Log::Error(result.message);
        return result;
    }
    result.store = std::move(fresh.store);
    result.recovered = true;
    result.message = "Saved progress could not be read (" + first.why + "). The damaged file was kept as " +
                     broken.string() + " and a new game starts.";
    Log::Error(result.message);
    return result;
}

}  // namespace engine
