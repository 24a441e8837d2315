// The SQLite store's file: its shape, write-through, checkpoints, and what
// opening does with a folder or a file that is not what it should be.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "StoreTestSupport.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/store/SqlitePreferenceStore.h"

using namespace engine;
using storetest::RawDb;
using storetest::TempDir;
namespace fs = std::filesystem;

namespace {
std::unique_ptr<SqlitePreferenceStore> OpenClean(const fs::path& dir) {
    auto opened = SqlitePreferenceStore::Open(dir);
    EXPECT_FALSE(opened.recovered) << opened.message;
    EXPECT_EQ(opened.message, "");
    if (!opened.store) throw std::runtime_error(opened.message);
    return std::move(opened.store);
}

// A real saved game of many pages, closed cleanly (everything in the main file).
void WriteManyKeys(const fs::path& dir, int n) {
    auto store = OpenClean(dir);
    for (int i = 0; i < n; ++i)
        store->SetString("Key" + std::to_string(i), std::string(40, char('a' + i % 26)));
}
}  // namespace

TEST(SqliteStore, EveryWriteIsARowOfTheAgreedShapeAtOnce) {
    TempDir dir;
    auto store = OpenClean(dir.path());
    store->SetInt("SavedMoney", 250);
    store->SetFloat("FloorKeepCleanTime0", 12.5f);
    store->SetString("Map0Group0CurrentIndex", "/0/");
    store->SetInt("SavedMoney", 300);

    // A second connection sees the rows while the store is still open: no flush, no close.
    RawDb raw(dir.file());
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("SELECT group_concat(name || ':' || type || ':' || \"notnull\" || ':' || pk, ' ') "
                       "FROM pragma_table_info('prefs')"),
              "key:TEXT:0:1 kind:INTEGER:1:0 value::0:0");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "3");
    const std::string row = "SELECT kind || ' ' || typeof(value) || ' ' || value FROM prefs WHERE key = ?1";
    EXPECT_EQ(raw.Text(row, "SavedMoney"), "0 integer 300");
    EXPECT_EQ(raw.Text(row, "FloorKeepCleanTime0"), "1 real 12.5");
    EXPECT_EQ(raw.Text(row, "Map0Group0CurrentIndex"), "2 text /0/");
}

TEST(SqliteStore, QuotesAndSemicolonsInKeysAndValuesStayData) {
    TempDir dir;
    const std::string keys[] = {"a'; DROP TABLE prefs; --", "b\"); DELETE FROM prefs; --", "c' OR '1'='1"};
    {
        auto store = OpenClean(dir.path());
        store->SetInt("Plain", 1);
        for (const std::string& key : keys) store->SetString(key, "'; DROP TABLE prefs; --" + key);
    }
    RawDb raw(dir.file());
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "4");
    for (const std::string& key : keys) {
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = ?1", key), "'; DROP TABLE prefs; --" + key);
    }
}

TEST(SqliteStore, FlushFoldsTheJournalIntoTheMainFile) {
    TempDir dir, copy;
    auto store = OpenClean(dir.path());
    for (int i = 0; i < 50; ++i) store->SetInt("Task" + std::to_string(i) + "Stat", i);
    const fs::path wal = dir.file().string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 0u);

    store->Flush();
    EXPECT_EQ(fs::file_size(wal), 0u);
    // The main file alone now holds everything, as after a power cut.
    fs::copy_file(dir.file(), copy.file());
    auto copied = OpenClean(copy.path());
    EXPECT_EQ(copied->size(), 50u);
    EXPECT_EQ(copied->GetInt("Task49Stat", -1), 49);
}

TEST(SqliteStore, MakesTheDataFolderAndAcceptsAnEmptyFile) {
    TempDir dir;
    const fs::path nested = dir.path() / "a" / "b";
    OpenClean(nested)->SetInt("MapCurrent", 2);
    EXPECT_EQ(OpenClean(nested)->GetInt("MapCurrent"), 2);

    // A first start killed before its table was made leaves an empty file: a
    // fresh start, nothing for the player to hear about.
    TempDir empty;
    storetest::WriteBytes(empty.file(), "");
    OpenClean(empty.path())->SetInt("MapCurrent", 1);
    EXPECT_EQ(OpenClean(empty.path())->GetInt("MapCurrent"), 1);
}

TEST(SqliteStore, AFolderThatCannotBeMadeIsReportedNotFatal) {
    TempDir dir;
    const fs::path notAFolder = dir.path() / "file";
    storetest::WriteBytes(notAFolder, "x");
    auto opened = SqlitePreferenceStore::Open(notAFolder / "data");
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_FALSE(opened.recovered);
    EXPECT_NE(opened.message.find((notAFolder / "data").string()), std::string::npos) << opened.message;
}

TEST(SqliteStore, RowsOfNoKnownKindReadAsAbsentAndStayInTheFile) {
    TempDir dir;
    OpenClean(dir.path())->SetInt("Good", 7);
    RawDb(dir.file())
        .Exec(
            "INSERT INTO prefs VALUES('OddKind', 9, 1), ('IntAsText', 0, 'x'), ('TooBig', 0, 1099511627776),"
            " (NULL, 0, 3)");
    {
        auto store = OpenClean(dir.path());
        EXPECT_EQ(store->GetInt("Good"), 7);
        EXPECT_FALSE(store->HasKey("OddKind"));
        EXPECT_EQ(store->GetInt("IntAsText", -5), -5);
        EXPECT_EQ(store->GetInt("TooBig", -5), -5);
        store->SetInt("OddKind", 1);  // a write replaces the odd row
    }
    RawDb raw(dir.file());
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "5");
    EXPECT_EQ(raw.Text("SELECT kind || ' ' || value FROM prefs WHERE key = 'OddKind'"), "0 1");
}

TEST(SqliteStore, ABrokenFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> make;
    };
    auto garbage = [](size_t n) {
        std::mt19937 rng(7);
        std::string bytes(n, '\0');
        for (char& c : bytes) c = char(rng());
        return bytes;
    };
    auto truncated = [](size_t keep) {
        return [keep](const fs::path& dir) {
            WriteManyKeys(dir, 3000);
            fs::resize_file(dir / "prefs.sqlite3", keep ? keep : fs::file_size(dir / "prefs.sqlite3") / 2);
        };
    };
    const Case cases[] = {
        {"garbage bytes",
         [&](const fs::path& d) { storetest::WriteBytes(d / "prefs.sqlite3", garbage(65536)); }},
        {"a text file",
         [](const fs::path& d) { storetest::WriteBytes(d / "prefs.sqlite3", "MusicOn=1\nSoundOn=0\n"); }},
        {"truncated to half", truncated(0)},
        {"truncated inside its first page", truncated(1000)},
        {"a damaged page",
         [&](const fs::path& d) {
             WriteManyKeys(d, 3000);
             std::string bytes = storetest::ReadBytes(d / "prefs.sqlite3");
             bytes.replace(20 * 4096, 4096, garbage(4096));
             storetest::WriteBytes(d / "prefs.sqlite3", bytes);
         }},
        {"a table of another shape",
         [](const fs::path& d) {
             RawDb(d / "prefs.sqlite3").Exec("CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES(1,2)");
         }},
        {"no prefs table",
         [](const fs::path& d) { RawDb(d / "prefs.sqlite3").Exec("CREATE TABLE settings(x)"); }},
        {"garbage with a journal beside it",
         [&](const fs::path& d) {
             storetest::WriteBytes(d / "prefs.sqlite3", garbage(8192));
             storetest::WriteBytes(d / "prefs.sqlite3-wal", garbage(4096));
         }},
        {"a folder in its place", [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite3"); }},
        // Code inside a save would run on the game's writes: this one wipes it.
        {"a trigger inside",
         [](const fs::path& d) {
             WriteManyKeys(d, 10);
             RawDb(d / "prefs.sqlite3")
                 .Exec("CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
         }},
        {"a view inside",
         [](const fs::path& d) {
             WriteManyKeys(d, 10);
             RawDb(d / "prefs.sqlite3").Exec("CREATE VIEW everything AS SELECT * FROM prefs");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.path());
        const bool isFile = fs::is_regular_file(dir.file());
        const std::string before = isFile ? storetest::ReadBytes(dir.file()) : "";
        const fs::path wal = dir.file().string() + "-wal";
        const std::string walBefore = fs::exists(wal) ? storetest::ReadBytes(wal) : "";

        auto opened = SqlitePreferenceStore::Open(dir.path());
        ASSERT_NE(opened.store, nullptr) << opened.message;
        EXPECT_TRUE(opened.recovered);
        EXPECT_EQ(opened.store->size(), 0u);
        EXPECT_EQ(opened.brokenPath.parent_path(), dir.path());
        EXPECT_EQ(opened.brokenPath.filename().string().rfind("prefs.sqlite3.broken-", 0), 0u);
        EXPECT_NE(opened.message.find(opened.brokenPath.string()), std::string::npos) << opened.message;
        // Kept exactly as found, its journal with it.
        ASSERT_TRUE(fs::exists(opened.brokenPath));
        if (isFile) {
            EXPECT_TRUE(storetest::ReadBytes(opened.brokenPath) == before);
        }
        if (!walBefore.empty()) {
            EXPECT_TRUE(storetest::ReadBytes(opened.brokenPath.string() + "-wal") == walBefore);
        }

        opened.store->SetInt("MusicOn", 0);
        opened.store.reset();
        EXPECT_EQ(OpenClean(dir.path())->GetInt("MusicOn", 1), 0);
        EXPECT_EQ(storetest::IntegrityCheck(dir.file()), "ok");
    }
}

// A save that is whole but cannot be written this run (here its journal
// cannot be made) is shown, left alone, and saved again once the folder is.
TEST(SqliteStore, AWholeSaveThatCannotBeWrittenIsReadAndKept) {
    TempDir dir;
    OpenClean(dir.path())->SetInt("SavedMoney", 1234);
    const std::string before = storetest::ReadBytes(dir.file());
    const fs::path wal = dir.file().string() + "-wal";
    fs::create_directory(wal);  // in the journal's way

    auto opened = SqlitePreferenceStore::Open(dir.path());
    ASSERT_NE(opened.store, nullptr) << opened.message;
    EXPECT_TRUE(opened.readOnly);
    EXPECT_FALSE(opened.recovered);
    EXPECT_NE(opened.message.find("will not be saved"), std::string::npos) << opened.message;
    EXPECT_EQ(opened.store->GetInt("SavedMoney"), 1234);
    opened.store->SetInt("SavedMoney", 5);
    EXPECT_EQ(opened.store->GetInt("SavedMoney"), 5);  // holds for the run
    EXPECT_EQ(opened.store->failedWrites(), 1u);
    opened.store->Flush();
    opened.store.reset();
    EXPECT_TRUE(storetest::ReadBytes(dir.file()) == before);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".broken"), std::string::npos) << entry.path();

    fs::remove(wal);
    auto again = OpenClean(dir.path());
    EXPECT_EQ(again->GetInt("SavedMoney"), 1234);
    again->SetInt("SavedMoney", 7);
    again.reset();
    EXPECT_EQ(OpenClean(dir.path())->GetInt("SavedMoney"), 7);
}

namespace {
// Saves two values in its Update and looks at the file from outside meanwhile.
class FrameSavingProbe : public engine::Component {
    SS_COMPONENT(FrameSavingProbe)
  public:
    fs::path file;
    int frame = 0;
    std::string seenDuringFrame;

  protected:
    void Update() override {
        ++frame;
        world()->store().SetInt("Money", frame * 10);
        world()->store().SetInt("Gems", frame);
        RawDb raw(file);
        seenDuringFrame = raw.Text("SELECT count(*) FROM prefs WHERE value = ?1", std::to_string(frame));
    }
};
}  // namespace

TEST(SqliteStore, AFramesWritesReachTheFileTogetherWhenItEnds) {
    TempDir dir;
    World world;
    world.SetStore(std::shared_ptr<PreferenceStore>(OpenClean(dir.path())));
    auto* saver = world.CreateObject("Saver")->AddComponent<FrameSavingProbe>();
    saver->file = dir.file();
    for (int f = 1; f <= 3; ++f) {
        world.Tick(1 / 60.f);
        EXPECT_EQ(saver->seenDuringFrame, "0") << "frame " << f << " is one transaction, not yet committed";
        RawDb raw(dir.file());
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'Money'"), std::to_string(f * 10));
        EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'Gems'"), std::to_string(f));
    }
    world.store().SetInt("Gems", 99);  // between frames: written at once
    RawDb raw(dir.file());
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'Gems'"), "99");
}
