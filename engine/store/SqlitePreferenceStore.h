#pragma once
// The saved game on the device: one SQLite file, prefs.sqlite3, in the data
// folder. Every Set writes its row at once, or inside a batch (a frame) at the
// batch's end, all of the batch in one transaction (WAL journal,
// synchronous=NORMAL, so a commit survives the process being killed; Flush
// checkpoints it for power loss too). Reads come from a copy loaded at open and never touch the disk.
//
//   auto opened = SqlitePreferenceStore::Open(dataDir);
//   if (!opened.message.empty()) tell the player opened.message;
//   world.SetStore(std::move(opened.store));  // null: memory only
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    struct OpenResult {
        // Null only when no store could be opened or created at all (the
        // folder cannot be made, the disk is full, another process holds the
        // file); the game then runs on a memory store and message says so.
        std::unique_ptr<SqlitePreferenceStore> store;
        // The old file could not be read and was moved to brokenPath (with its
        // -wal and -shm beside it); store is a fresh, empty one.
        bool recovered = false;
        std::filesystem::path brokenPath;
        // The saved game was read but cannot be written this run (the folder
        // or the file is read-only, its journal cannot be made): every value
        // set holds until the game quits and is counted in failedWrites().
        bool readOnly = false;
        // For the player; empty when the saved game opened as it should.
        std::string message;
    };

    // Opens <dataDir>/prefs.sqlite3, creating the folder and the file as
    // needed. Only a file that is damaged (not a database, failing its quick
    // check, holding no prefs table of the agreed shape, carrying triggers or
    // views) is moved aside for a fresh one; a file that merely cannot be
    // written is retried, then read without writing.
    static OpenResult Open(const std::filesystem::path& dataDir);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t def = 0) const override { return mirror_.GetInt(key, def); }
    float GetFloat(std::string_view key, float def = 0) const override { return mirror_.GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def = {}) const override {
        return mirror_.GetString(key, def);
    }
    bool HasKey(std::string_view key) const override { return mirror_.HasKey(key); }
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // Checkpoints the journal into the main file and empties it.
    void Flush() override;
    void BeginBatch() override { ++batchDepth_; }
    void CommitBatch() override;

    const std::filesystem::path& path() const { return path_; }
    size_t size() const { return mirror_.size(); }
    // Writes that did not reach the file this run (their values are still
    // read back until the game quits).
    size_t failedWrites() const { return failedWrites_; }

  private:
    struct Attempt;
    enum class Access { Write, Read, ReadImmutable };

    SqlitePreferenceStore(sqlite3* db, std::filesystem::path path);
    static Attempt TryOpen(const std::filesystem::path& file, Access access);
    // Both return an SQLite result code and say why when it is not SQLITE_OK.
    int PrepareWrites(std::string& why);
    int Load(std::string& why);
    void Commit(sqlite3_stmt* statement, std::string_view key);
    // Opens the batch's transaction at its first write (a frame without
    // writes costs nothing); ends it, counting its writes as failed when it
    // does not commit.
    void OpenTransaction();
    void CloseTransaction();
    // False for a store opened for reading only: its writes stay in the mirror.
    bool Writable() const { return db_ != nullptr; }
    // True (and counted as a failed write) when the value cannot reach the file.
    bool CountedAsUnsaved() {
        if (Writable()) return false;
        ++failedWrites_;
        return true;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setFloat_ = nullptr;
    sqlite3_stmt* setText_ = nullptr;
    std::filesystem::path path_;
    MemoryPreferenceStore mirror_;
    size_t failedWrites_ = 0;
    bool failing_ = false;  // the last write failed; stay quiet until one succeeds
    int batchDepth_ = 0;
    size_t batchWrites_ = 0;  // written in the open transaction
};

}  // namespace engine
