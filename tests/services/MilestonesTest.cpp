// Attribution milestones: each funding level of the first map once per install.
#include "ServicesTestEnv.h"

using servicestest::Env;

namespace {

class Milestones : public Env {};

TEST_F(Milestones, EachFundingLevelsMilestoneGoesOncePerInstall) {
    Build();
    auto& sent = dynamic_cast<const engine::NullAttribution&>(world->services().attribution());
    for (int level : {1, 3, 3, 16}) requests->OpenPopup({PopupId::LevelUpBonus, nullptr, level});
    EXPECT_EQ(sent.CountOf("lvup01"), 1);
    EXPECT_EQ(sent.CountOf("lvup03"), 1);
    EXPECT_EQ(sent.events().size(), 2u) << "level 16 has no milestone";
}

}  // namespace
