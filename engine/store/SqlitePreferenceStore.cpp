#include "engine/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Keys and values are always bound, never spliced into the text: a key is
// whatever the game composed, quotes and all.
constexpr const char* kUpsertInt =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, 0, ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kUpsertFloat =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, 1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kUpsertText =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, 2, ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// An empty view may carry a null pointer, which SQLite would store as NULL
// rather than as the empty text.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnBytes(sqlite3_stmt* s, int column) {
    const void* bytes = sqlite3_column_type(s, column) == SQLITE_BLOB ? sqlite3_column_blob(s, column)
                                                                      : sqlite3_column_text(s, column);
    return {static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(s, column))};
}

// One row into the mirror; false for a row this build cannot read (written by
// hand or by a tool), which stays in the file untouched.
bool LoadRow(sqlite3_stmt* s, MemoryPreferenceStore& mirror) {
    const int keyType = sqlite3_column_type(s, 0);
    if (keyType != SQLITE_TEXT && keyType != SQLITE_BLOB) return false;
    const std::string_view key = ColumnBytes(s, 0);
    const int valueType = sqlite3_column_type(s, 2);
    switch (sqlite3_column_int(s, 1)) {
        case int(PreferenceStore::Kind::Int): {
            if (valueType != SQLITE_INTEGER) return false;
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return false;
            mirror.SetInt(key, static_cast<int32_t>(v));
            return true;
        }
        case int(PreferenceStore::Kind::Float):
            // SQLite keeps no NaN: binding one stores NULL.
            if (valueType == SQLITE_NULL) {
                mirror.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
                return true;
            }
            if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return false;
            mirror.SetFloat(key, static_cast<float>(sqlite3_column_double(s, 2)));
            return true;
        case int(PreferenceStore::Kind::Text):
            if (valueType != SQLITE_TEXT && valueType != SQLITE_BLOB) return false;
            mirror.SetString(key, ColumnBytes(s, 2));
            return true;
        default:
            return false;
    }
}
}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    CloseTransaction();
    sqlite3_finalize(setInt_);
    sqlite3_finalize(setFloat_);
    sqlite3_finalize(setText_);
    sqlite3_close_v2(db_);  // the last connection checkpoints and removes the journal
}

int SqlitePreferenceStore::PrepareWrites(std::string& why) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&setInt_, kUpsertInt}, {&setFloat_, kUpsertFloat}, {&setText_, kUpsertText}};
    for (auto [slot, sql] : statements) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return rc;
        }
    }
    return SQLITE_OK;
}

int SqlitePreferenceStore::Load(std::string& why) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &s, nullptr);
    size_t skipped = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (!LoadRow(s, mirror_)) ++skipped;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
    sqlite3_finalize(s);
    if (rc == SQLITE_OK && skipped > 0) {
        Log::Warning(skipped, " saved value(s) in ", path_.string(),
                     " are of no known kind; they read as absent and stay in the file");
    }
    return rc;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
    mirror_.SetInt(key, value);
    if (CountedAsUnsaved()) return;
    OpenTransaction();
    BindText(setInt_, 1, key);
    sqlite3_bind_int(setInt_, 2, value);
    Commit(setInt_, key);
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    mirror_.SetFloat(key, value);
    if (CountedAsUnsaved()) return;
    OpenTransaction();
    BindText(setFloat_, 1, key);
    sqlite3_bind_double(setFloat_, 2, static_cast<double>(value));  // every float is exact as a double
    Commit(setFloat_, key);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    mirror_.SetString(key, value);
    if (CountedAsUnsaved()) return;
    OpenTransaction();
    BindText(setText_, 1, key);
    BindText(setText_, 2, value);
    Commit(setText_, key);
}

// A failed write (disk full, I/O error) must not stop the game: the mirror
// keeps the value for this run. It is reported once, not at every later write
// that fails the same way.
void SqlitePreferenceStore::Commit(sqlite3_stmt* statement, std::string_view key) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        if (!sqlite3_get_autocommit(db_)) ++batchWrites_;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (failing_) {
            Log::Info("Saving to ", path_.string(), " works again; ", failedWrites_,
                      " write(s) this run were not saved");
            failing_ = false;
        }
        return;
    }
    ++failedWrites_;
    if (!failing_) {
        failing_ = true;
        Log::Error("Could not save \"", key, "\" to ", path_.string(), ": ", sqlite3_errmsg(db_), " (",
                   sqlite3_errstr(rc), "); the value holds until the game quits");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqlitePreferenceStore::OpenTransaction() {
    if (batchDepth_ == 0 || !sqlite3_get_autocommit(db_)) return;
    // Failing to begin only means this write commits alone.
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) batchWrites_ = 0;
}

void SqlitePreferenceStore::CloseTransaction() {
    // A failed write may have rolled the transaction back already (a full disk).
    if (!db_ || sqlite3_get_autocommit(db_)) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    failedWrites_ += batchWrites_;
    if (!failing_) {
        failing_ = true;
        Log::Error("Could not save ", batchWrites_, " value(s) to ", path_.string(), ": ",
                   sqlite3_errmsg(db_), "; they hold until the game quits");
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlitePreferenceStore::CommitBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) CloseTransaction();
}

void SqlitePreferenceStore::Flush() {
    if (!Writable()) return;
    CloseTransaction();
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Warning("Could not checkpoint ", path_.string(), ": ", sqlite3_errmsg(db_));
    }
}

}  // namespace engine
