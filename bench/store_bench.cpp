// The cost of one saved change: an upsert into the warm SQLite store (WAL,
// synchronous=NORMAL) beside rewriting a whole text file of the same keys per
// change, the way many engines keep preferences. Also a read from the mirror.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/store/SqlitePreferenceStore.h"

namespace {
namespace fs = std::filesystem;

class BenchDir {
  public:
    BenchDir() {
        char name[] = "/tmp/ss-store-bench-XXXXXX";
        if (mkdtemp(name)) path_ = name;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back("IndexUpgradeOfGroup" + std::to_string(i % 16) + "Map" + std::to_string(i));
    return keys;
}

std::unique_ptr<engine::SqlitePreferenceStore> WarmStore(const fs::path& dir,
                                                         const std::vector<std::string>& keys) {
    auto store = engine::SqlitePreferenceStore::Open(dir).store;
    if (store) {
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], int32_t(i));
    }
    return store;
}

void BM_StoreWriteInt(benchmark::State& state) {
    BenchDir dir;
    const auto keys = Keys(int(state.range(0)));
    auto store = WarmStore(dir.path(), keys);
    if (!store) return state.SkipWithError("store did not open");
    int32_t value = 0;
    size_t i = 0;
    for (auto _ : state) {
        store->SetInt(keys[i], ++value);
        if (++i == keys.size()) i = 0;
    }
    state.counters["failed"] = double(store->failedWrites());
}
BENCHMARK(BM_StoreWriteInt)->Arg(100)->Arg(1000);

// A frame that saves several values: one batch, one commit (the world wraps
// every frame so). Per frame of range(0) writes into 1,000 keys.
void BM_StoreFrameOfWrites(benchmark::State& state) {
    BenchDir dir;
    const auto keys = Keys(1000);
    auto store = WarmStore(dir.path(), keys);
    if (!store) return state.SkipWithError("store did not open");
    const int writes = int(state.range(0));
    int32_t value = 0;
    size_t i = 0;
    for (auto _ : state) {
        store->BeginBatch();
        for (int w = 0; w < writes; ++w) {
            store->SetInt(keys[i], ++value);
            if (++i == keys.size()) i = 0;
        }
        store->CommitBatch();
    }
    state.counters["failed"] = double(store->failedWrites());
}
BENCHMARK(BM_StoreFrameOfWrites)->Arg(1)->Arg(4)->Arg(16);

// Write the whole map to a temporary file and rename it over the old one:
// the usual safe way to save a preferences file.
void BM_StoreRewriteTextFile(benchmark::State& state) {
    BenchDir dir;
    const auto keys = Keys(int(state.range(0)));
    std::map<std::string, int32_t> values;
    for (size_t i = 0; i < keys.size(); ++i) values[keys[i]] = int32_t(i);
    const fs::path file = dir.path() / "prefs.txt", temp = dir.path() / "prefs.txt.tmp";
    int32_t value = 0;
    size_t i = 0;
    for (auto _ : state) {
        values[keys[i]] = ++value;
        if (++i == keys.size()) i = 0;
        std::FILE* f = std::fopen(temp.c_str(), "w");
        if (!f) return state.SkipWithError("cannot write the text file");
        for (const auto& [key, v] : values) std::fprintf(f, "%s=0:%d\n", key.c_str(), v);
        std::fclose(f);
        std::rename(temp.c_str(), file.c_str());
    }
}
BENCHMARK(BM_StoreRewriteTextFile)->Arg(100)->Arg(1000);

void BM_StoreReadInt(benchmark::State& state) {
    BenchDir dir;
    const auto keys = Keys(int(state.range(0)));
    auto store = WarmStore(dir.path(), keys);
    if (!store) return state.SkipWithError("store did not open");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i], -1));
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_StoreReadInt)->Arg(1000);
}  // namespace
