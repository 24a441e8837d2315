#pragma once
// A scratch folder under /tmp and a plain SQLite connection for looking at
// the file behind the store's back.
#include <sqlite3.h>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"

namespace storetest {
namespace fs = std::filesystem;

// The shared scratch folder, with the store's file in it.
class TempDir : public testfiles::TempDir {
  public:
    fs::path file() const { return path() / "prefs.sqlite3"; }
};

using testfiles::ReadBytes;
using testfiles::WriteBytes;

class RawDb {
  public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string what = error ? error : "exec failed";
            sqlite3_free(error);
            throw std::runtime_error(what);
        }
    }
    // First column of the first row as text, with ?1 bound to arg when given.
    std::string Text(const std::string& sql, const std::string* arg = nullptr) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        if (arg) sqlite3_bind_text(s, 1, arg->data(), int(arg->size()), SQLITE_TRANSIENT);
        std::string out;
        if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) {
            out.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                       size_t(sqlite3_column_bytes(s, 0)));
        }
        sqlite3_finalize(s);
        return out;
    }
    std::string Text(const std::string& sql, const std::string& arg) { return Text(sql, &arg); }

  private:
    sqlite3* db_ = nullptr;
};

inline std::string IntegrityCheck(const fs::path& file) {
    return RawDb(file).Text("PRAGMA integrity_check");
}

}  // namespace storetest
