// A long headless run with the autopilot: it must end cleanly, its memory
// must stay flat once the venue has filled (after the first simulated hour),
// and the save it leaves must be consistent: no negative balance, every
// value well-formed, and every money pile's saved amount backed by bundles.
// CI runs two simulated hours; SS_SOAK_HOURS=24 runs the full day.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "RobustnessSupport.h"
#include "SavedGame.h"
#include "engine/core/Fields.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "foundation/StoreKey.h"

namespace {
using namespace savedgame;

// Both unused where the game is not built (the soak then skips).
[[maybe_unused]] int SoakHours() {
    const char* h = std::getenv("SS_SOAK_HOURS");
    const int hours = h ? std::atoi(h) : 2;
    return std::max(2, hours);
}

// Resident memory per simulated minute, from the runner's progress lines.
[[maybe_unused]] std::vector<double> MemoryByMinute(const std::string& log) {
    std::vector<double> out;
    static const std::regex line(R"(\[\s*(\d+):00\].*memory ([0-9.]+) MiB)");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        out.push_back(std::stod((*it)[2]));
    return out;
}

TEST(Soak, HoursOfAutopilotKeepMemoryFlatAndTheSaveConsistent) {
#if !defined(SS_STACKSERVE)
    GTEST_SKIP() << "the game is not built in this configuration";
#else
    robust::TempDir dir;
    const path data = dir.path() / "data", log = dir.path() / "soak.log", dump = dir.path() / "dump.json";
    const int hours = SoakHours();
    const std::string seconds = std::to_string(hours * 3600);
    const pid_t pid = StartGame(data, log, 3, seconds.c_str(), {"--autoplay", "--dump-state", dump.string()});
    ASSERT_GT(pid, 0);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string output = robust::ReadBytes(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.substr(0, 4000);

    const std::vector<double> memory = MemoryByMinute(output);
    ASSERT_GE(memory.size(), static_cast<size_t>(hours * 60)) << "one progress line per simulated minute";
    const double settled = memory[59];
    const double highest = *std::max_element(memory.begin() + 60, memory.end());
    std::printf("memory after the first hour %.1f MiB, highest later %.1f MiB, at the end %.1f MiB\n",
                settled, highest, memory.back());
    EXPECT_LE(highest, settled * 1.1 + 4.0) << "memory grows after the venue has filled";

    const Saved saved = ReadSaved(data / engine::SqlitePreferenceStore::kFileName);
    ASSERT_EQ(saved.integrity, "ok");
    EXPECT_TRUE(saved.malformed.empty()) << saved.malformed.front();
    EXPECT_GE(IntOr(saved, std::string(StoreKey::SavedMoney), 0), 0);
    EXPECT_GE(IntOr(saved, std::string(StoreKey::SavedGem), 0), 0);

    // A pile's saved amount is paid out through its bundles: money with no
    // bundle left to collect it would be lost.
    int piles = 0;
    for (const auto& [key, list] : saved.texts) {
        const std::string suffix = "_listItem";
        if (key.size() <= suffix.size() ||
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        ++piles;
        const std::string pile = key.substr(0, key.size() - suffix.size());
        const bool anyBundle = list.find('1') != std::string::npos;
        EXPECT_TRUE(
            std::all_of(list.begin(), list.end(), [](char c) { return c == '0' || c == '1' || c == '|'; }))
            << key << " = " << list;
        const int64_t money = IntOr(saved, std::string(StoreKey::MoneyPileSaveMoney(pile)), 0);
        EXPECT_GE(money, 0) << pile;
        if (money > 0) {
            EXPECT_TRUE(anyBundle) << pile << " holds " << money << " with no bundle";
        }
    }
    EXPECT_GT(piles, 0) << "the venue's piles saved their state";

    // The dump of the world at exit agrees with what was saved.
    const engine::Json state = engine::Json::parse(robust::ReadBytes(dump), nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    EXPECT_EQ(state["money"].get<int64_t>(), IntOr(saved, std::string(StoreKey::SavedMoney), 0));
    for (const auto& m : state["maps"])
        EXPECT_EQ(m["fundingLevel"].get<int64_t>(),
                  IntOr(saved, std::string(StoreKey::CurrentFundingLevelMap(m["map"].get<int>())), 0));
    EXPECT_GT(state["customersServed"].get<int>(), hours * 60) << "customers kept being served";
#endif
}

}  // namespace
