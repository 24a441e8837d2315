// Each world has its own saved game: a fresh memory store until one is set,
// never another world's; a store set on two worlds one after the other is the
// same save (a restart).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/store/MemoryPreferenceStore.h"

using namespace engine;

TEST(StoresOfTwoWorlds, EachWorldStartsOnItsOwnFreshStore) {
    World a, b;
    a.store().SetInt("Money", 500);
    a.Tick(1 / 60.f);
    b.Tick(1 / 60.f);
    EXPECT_EQ(a.store().GetInt("Money", 0), 500);
    EXPECT_FALSE(b.store().HasKey("Money"));
    EXPECT_NE(&a.store(), &b.store());
}

TEST(StoresOfTwoWorlds, ASetStoreIsThatWorldsAndOutlivesIt) {
    auto save = std::make_shared<MemoryPreferenceStore>();
    World other;
    {
        World first;
        first.SetStore(save);
        first.store().SetString("Name", "Diner");
        EXPECT_FALSE(other.store().HasKey("Name"));
    }
    World restarted;
    restarted.SetStore(save);
    EXPECT_EQ(restarted.store().GetString("Name"), "Diner");
    restarted.SetStore(nullptr);
    EXPECT_FALSE(restarted.store().HasKey("Name")) << "nullptr gives the world a fresh memory store";
    EXPECT_EQ(save->GetString("Name"), "Diner");
}
