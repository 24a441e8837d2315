// Remote values set the session's tuning; a value missing, of the wrong type or
// out of its range keeps the built-in one, and a bad file changes nothing.
#include <fstream>

#include "../support/TempDir.h"
#include "ServicesTestEnv.h"
#include "engine/platform/DesktopRemoteConfig.h"

using servicestest::Env;

namespace {

class RemoteTuning : public Env {
  protected:
    Tuning Applied(const std::string& file) {
        { std::ofstream(dir / engine::DesktopRemoteConfig::kFileName, std::ios::trunc) << file; }
        engine::DesktopRemoteConfig config(dir.path());
        config.Fetch(nullptr);
        Tuning t;
        ApplyRemoteTuning(config, t);
        return t;
    }
    testfiles::TempDir dir;
};

TEST_F(RemoteTuning, SoundValuesApplyAndEveryOtherKeepsItsBuiltInValue) {
    const Tuning builtIn;
    const struct {
        const char* file;
        int fundingToFree, upgradesToFree;
        float offerSeconds, vehicleSeconds;
    } cases[] = {
        {R"({"level_unlock_free_upgrade": 2, "free_upgrade_space": 6, "free_upgrade_duration": 25.5,
             "limit_vehicle_duration": 90})",
         2, 6, 25.5f, 90},
        {R"({"free_upgrade_duration": 30})", 3, 4, 30, 180},        // the others are missing
        {R"({})", 3, 4, 40, 180},                                   // missing is not 0
        {R"({"level_unlock_free_upgrade": 2.9})", 2, 4, 40, 180},   // the integer part
        {R"({"free_upgrade_duration": "thirty"})", 3, 4, 40, 180},  // wrong type
        {R"({"free_upgrade_space": true})", 3, 4, 40, 180},         // wrong type
        {R"({"free_upgrade_space": 0, "free_upgrade_duration": 0})", 3, 4, 40, 180},  // would make all free
        {R"({"level_unlock_free_upgrade": -3, "limit_vehicle_duration": -1})", 3, 4, 40, 180},
        {R"({"free_upgrade_duration": 1e30})", 3, 4, 40, 180},  // out of range
        {R"({"free_upgrade_duration": 30,)", 3, 4, 40, 180},    // not JSON: nothing applies
        {R"([30])", 3, 4, 40, 180},                             // not an object
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Tuning t = Applied(c.file);
        EXPECT_EQ(t.FundingToUnlockUpgradeFree, c.fundingToFree);
        EXPECT_EQ(t.TimeUpgradeToFree, c.upgradesToFree);
        EXPECT_FLOAT_EQ(t.TimeFreeUpgrade, c.offerSeconds);
        EXPECT_FLOAT_EQ(t.VehicleTimeLimitTimeDuration, c.vehicleSeconds);
    }
    EXPECT_EQ(builtIn.TimeFreeUpgrade, 40.0f);
}

TEST_F(RemoteTuning, TheSessionAppliesTheDataFoldersFileAtStart) {
    { std::ofstream(dir / engine::DesktopRemoteConfig::kFileName) << R"({"free_upgrade_duration": 12})"; }
    remoteConfig = std::make_shared<engine::DesktopRemoteConfig>(dir.path());
    Build();
    EXPECT_TRUE(analytics->remoteApplied);
    EXPECT_FLOAT_EQ(GameTuning::Of(&world->context()).TimeFreeUpgrade, 12.0f);
}

TEST_F(RemoteTuning, WithoutTheServiceTheBuiltInValuesStay) {
    Build();  // the null service: every fetch fails, as with no network
    EXPECT_FALSE(analytics->remoteApplied);
    EXPECT_FLOAT_EQ(GameTuning::Of(&world->context()).TimeFreeUpgrade, 40.0f);
}

}  // namespace
