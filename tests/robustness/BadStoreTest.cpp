// A saved game that cannot be read: the game starts fresh, keeps the damaged
// file aside byte for byte, and tells the player so once, naming both files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RobustnessSupport.h"
#include "engine/core/Log.h"
#include "engine/store/SqlitePreferenceStore.h"

namespace {
using engine::SqlitePreferenceStore;
using robust::fs::path;

// A healthy store with enough rows to fill several pages, folded into its main file.
void WriteHealthyStore(const path& dir) {
    auto opened = SqlitePreferenceStore::Open(dir);
    ASSERT_TRUE(opened.store && opened.message.empty()) << opened.message;
    for (int i = 0; i < 400; ++i) opened.store->SetInt("CurrentFundingLevel" + std::to_string(i), i);
    opened.store->SetString("SavedNote", std::string(3000, 'n'));
    opened.store->Flush();
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string& healthy)> make;
};

const Damage kDamages[] = {
    {"header overwritten", [](const std::string& b) { return std::string(100, '\x5a') + b.substr(100); }},
    {"pages overwritten",
     [](const std::string& b) { return b.substr(0, 4096) + std::string(b.size() - 4096, '\xff'); }},
    {"truncated after the first page", [](const std::string& b) { return b.substr(0, 4096 + 1000); }},
    {"truncated inside the header", [](const std::string& b) { return b.substr(0, 60); }},
    {"not a database at all",
     [](const std::string&) { return robust::ReadBytes(robust::Fixtures() + "/not-a-database.sqlite3"); }},
};

TEST(BadStore, OpensFreshKeepsTheFileAsideAndSaysSoOnce) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        robust::TempDir dir;
        WriteHealthyStore(dir.path());
        const path file = dir.path() / SqlitePreferenceStore::kFileName;
        const std::string damaged = damage.make(robust::ReadBytes(file));
        ASSERT_FALSE(damaged.empty());
        robust::WriteBytes(file, damaged);

        engine::Log::CaptureForTests(true);
        auto opened = SqlitePreferenceStore::Open(dir.path());
        const std::string log = engine::Log::Captured();
        engine::Log::CaptureForTests(false);

        ASSERT_TRUE(opened.store) << opened.message;
        EXPECT_TRUE(opened.recovered);
        EXPECT_EQ(opened.store->size(), 0u);
        EXPECT_EQ(robust::ReadBytes(opened.brokenPath), damaged);
        EXPECT_TRUE(robust::OneLine(opened.message)) << opened.message;
        EXPECT_NE(opened.message.find(opened.brokenPath.string()), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find("new game"), std::string::npos) << opened.message;
        EXPECT_EQ(robust::Occurrences(log, opened.message), 1u) << log;

        // The fresh store is a real one: it keeps what it is given across a restart.
        opened.store->SetInt("SavedMoney", 42);
        opened.store.reset();
        auto again = SqlitePreferenceStore::Open(dir.path());
        ASSERT_TRUE(again.store);
        EXPECT_TRUE(again.message.empty()) << again.message;
        EXPECT_EQ(again.store->GetInt("SavedMoney", -1), 42);
    }
}

}  // namespace
