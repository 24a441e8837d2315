// What every store must do alike, run against the memory store and the SQLite
// one; the SQLite store is also checked again after it is closed and reopened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <variant>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/SqlitePreferenceStore.h"

using namespace engine;

namespace {
struct MemoryBackend {
    static constexpr bool kPersists = false;
    MemoryPreferenceStore memory;
    PreferenceStore& store() { return memory; }
    void Reopen() {}
};

struct SqliteBackend {
    static constexpr bool kPersists = true;
    storetest::TempDir dir;
    std::unique_ptr<SqlitePreferenceStore> sqlite;
    SqliteBackend() { Reopen(); }
    PreferenceStore& store() { return *sqlite; }
    void Reopen() {
        sqlite.reset();
        auto opened = SqlitePreferenceStore::Open(dir.path());
        if (!opened.store || opened.recovered) throw std::runtime_error("reopen failed: " + opened.message);
        sqlite = std::move(opened.store);
    }
};

struct BackendNames {
    template <class T>
    static std::string GetName(int) {
        return T::kPersists ? "Sqlite" : "Memory";
    }
};

template <class Backend>
class PreferenceStoreBehaviour : public ::testing::Test {
  protected:
    // Runs the check, then, for a store that persists, again on a reopened one.
    template <class Check>
    void NowAndAfterReopen(Check check) {
        check(backend.store());
        if constexpr (Backend::kPersists) {
            backend.Reopen();
            SCOPED_TRACE("after reopen");
            check(backend.store());
        }
    }
    Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreBehaviour, Backends, BackendNames);

using Value = std::variant<int32_t, float, std::string>;

void Put(PreferenceStore& s, const std::string& key, const Value& v) {
    if (auto i = std::get_if<int32_t>(&v)) s.SetInt(key, *i);
    if (auto f = std::get_if<float>(&v)) s.SetFloat(key, *f);
    if (auto t = std::get_if<std::string>(&v)) s.SetString(key, *t);
}

bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;  // tells -0 from +0
}

// The value reads back exactly through its own kind, and as the default
// through the other two.
void ExpectHolds(const PreferenceStore& s, const std::string& key, const Value& v) {
    constexpr int32_t kIntDefault = 123456;
    constexpr float kFloatDefault = -7.25f;
    const std::string kTextDefault = "default";
    EXPECT_TRUE(s.HasKey(key));
    const int32_t i = s.GetInt(key, kIntDefault);
    const float f = s.GetFloat(key, kFloatDefault);
    const std::string t = s.GetString(key, kTextDefault);
    EXPECT_EQ(i, std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : kIntDefault);
    EXPECT_TRUE(SameFloat(f, std::holds_alternative<float>(v) ? std::get<float>(v) : kFloatDefault)) << f;
    EXPECT_EQ(t, std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : kTextDefault);
}

struct RoundTrip {
    std::string key;
    Value first;  // written before, to be replaced
    Value last;
};

const std::vector<RoundTrip>& RoundTrips() {
    using L = std::numeric_limits<float>;
    static const std::vector<RoundTrip> cases = {
        {"SavedMoney", 5, std::numeric_limits<int32_t>::max()},
        {"LevelReconstructionGainMap0", 3, -1},
        {"MinInt", 1.5f, std::numeric_limits<int32_t>::min()},
        {"Zero", std::string("x"), 0},
        {"FloorKeepCleanTime0", 1.0f, 0.1f},
        {"NegativeZero", 1.0f, -0.0f},
        {"Denormal", 1, L::denorm_min()},
        {"MaxFloat", 1, L::max()},
        {"Lowest", 1, L::lowest()},
        {"Infinity", 1, L::infinity()},
        {"MinusInfinity", 1, -L::infinity()},
        {"NaN", 1, L::quiet_NaN()},
        {"NotADoubleRoundNumber", 1, 16777215.0f},
        {"Tiny", 1, 1e-30f},
        {"EmptyText", 1, std::string()},
        {"Map0Group1CurrentIndex", std::string("/"), std::string("/0/2/")},
        {"Utf8", 2, std::string("Caf\u00e9 \U0001F354 \u0436\u0430\u0440\u0438\u0442\u044c")},
        {"Sql", 2, std::string("'); DROP TABLE prefs; -- \"x\";")},
        {"Controls", 2, std::string("line\nbreak\ttab\r")},
        {"NulInside", 2, std::string("a\0b", 3)},
        {"NotUtf8", 2, std::string("\xff\xfe\x80")},
        {"Long", 2, std::string(100000, 'q')},
        {"ClaimPassFree0 3", 0, 1},
        {"key'); DELETE FROM prefs; --", 0, std::string("still here")},
        {"\u043a\u043b\u044e\u0447", 0, 9},
        {"", 0, std::string("empty key")},
        {std::string("nul\0key", 7), 0, 11},
    };
    return cases;
}
}  // namespace

TYPED_TEST(PreferenceStoreBehaviour, EveryKindRoundTripsAndTheLastWriteWins) {
    PreferenceStore& s = this->backend.store();
    for (const RoundTrip& c : RoundTrips()) Put(s, c.key, c.first);
    for (const RoundTrip& c : RoundTrips()) Put(s, c.key, c.last);
    this->NowAndAfterReopen([](PreferenceStore& store) {
        for (const RoundTrip& c : RoundTrips()) {
            SCOPED_TRACE("key " + c.key);
            ExpectHolds(store, c.key, c.last);
        }
    });
}

TYPED_TEST(PreferenceStoreBehaviour, AbsentKeysYieldTheDefaultAndStayAbsent) {
    PreferenceStore& s = this->backend.store();
    s.SetInt("UnlockMap1", 1);
    this->NowAndAfterReopen([](PreferenceStore& store) {
        for (const char* key : {"SavedGem", "UnlockMap", "UnlockMap10", "unlockmap1"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(store.GetInt(key), 0);
            EXPECT_EQ(store.GetInt(key, -1), -1);
            EXPECT_EQ(store.GetFloat(key), 0.0f);
            EXPECT_EQ(store.GetFloat(key, 2.5f), 2.5f);
            EXPECT_EQ(store.GetString(key), "");
            EXPECT_EQ(store.GetString(key, "/"), "/");
            EXPECT_FALSE(store.HasKey(key));  // reading made no key
        }
    });
}

TYPED_TEST(PreferenceStoreBehaviour, AnEmptyViewIsTheEmptyText) {
    PreferenceStore& s = this->backend.store();
    s.SetString(std::string_view{}, std::string_view{});
    s.SetString("LuckyWheelRewardDataSave0", std::string_view{});
    this->NowAndAfterReopen([](PreferenceStore& store) {
        ExpectHolds(store, "", std::string());
        ExpectHolds(store, "LuckyWheelRewardDataSave0", std::string());
    });
}

TYPED_TEST(PreferenceStoreBehaviour, BooleansAreTheIntegersOneAndZero) {
    struct Case {
        const char* key;
        std::optional<Value> stored;
        bool plain, withTrue, withFalse;  // GetBool(k), GetBool(k, true), GetBool(k, false)
    };
    const Case cases[] = {
        {"Absent", std::nullopt, false, true, false},
        {"One", 1, true, true, true},
        {"Zero", 0, false, false, false},
        {"Two", 2, false, false, false},
        {"MinusOne", -1, false, false, false},
        // Another kind is not an integer at all, so the default stands in.
        {"TextOne", std::string("1"), false, true, false},
        {"FloatOne", 1.0f, false, true, false},
    };
    PreferenceStore& s = this->backend.store();
    for (const Case& c : cases) {
        if (c.stored) Put(s, c.key, *c.stored);
    }
    s.SetBool("UnlockedSkin2", true);
    s.SetBool("ShowCamShipper", false);
    this->NowAndAfterReopen([&](PreferenceStore& store) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(store.GetBool(c.key), c.plain);
            EXPECT_EQ(store.GetBool(c.key, true), c.withTrue);
            EXPECT_EQ(store.GetBool(c.key, false), c.withFalse);
        }
        // Written as a boolean, read by another owner as an integer compared with 1.
        EXPECT_EQ(store.GetInt("UnlockedSkin2", 7), 1);
        EXPECT_EQ(store.GetInt("ShowCamShipper", 7), 0);
        EXPECT_TRUE(store.HasKey("ShowCamShipper"));
    });
}

// A value of the wrong kind (a save edited by hand) reads as absent and is
// reported once, naming its key, however often it is read.
TYPED_TEST(PreferenceStoreBehaviour, AValueOfTheWrongKindIsReportedOnceWithItsKey) {
    PreferenceStore& s = this->backend.store();
    s.SetString("SavedMoney", "lots");
    this->NowAndAfterReopen([](PreferenceStore& store) {
        engine::Log::CaptureForTests(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(store.GetInt("SavedMoney", 7), 7);
        const std::string log = engine::Log::Captured();
        engine::Log::CaptureForTests(false);
        size_t reports = 0;
        for (size_t at = log.find("\"SavedMoney\""); at != std::string::npos;
             at = log.find("\"SavedMoney\"", at + 1))
            ++reports;
        EXPECT_EQ(reports, 1u) << log;
        EXPECT_EQ(store.GetString("SavedMoney"), "lots");
    });
}
