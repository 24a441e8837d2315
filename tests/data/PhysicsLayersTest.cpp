// Scene files name the game's layers; their numbers are part of the data format.
#include <gtest/gtest.h>

#include <utility>

#include "data/PhysicsLayers.h"
#include "engine/core/Layers.h"

using engine::Layers;

namespace {

TEST(PhysicsLayers, GameLayersHaveTheirDocumentedIndices) {
    // The names are registered before the lookups below, which go through the run-time table.
    RegisterPhysicsLayers();
    // Indices 1 to 3 are not listed, so this test says nothing about them.
    const std::pair<const char*, int> expected[] = {
        {"Default", 0},
        {"Water", 4},
        {"UI", 5},
        {"InteractSpace", 6},
        {"InteractSpacePutDown", 7},
        {"InteractSpaceWorking", 8},
        {"Money", 9},
        {"ItemPickUp", 10},
        {"CameraChange", 11},
        {"GetMoney", 12},
        {"Player", 13},
        {"Bot", 14},
        {"Wall", 15},
        {"Floor", 16},
        {"Car", 17},
        {"Item", 18},
    };
    for (auto& [name, index] : expected) EXPECT_EQ(Layers::NameToLayer(name), index) << name;
    // Ties the compile-time constant to the registered name; with the table above, both must be
    // 13.
    EXPECT_EQ(Layers::NameToLayer("Player"), PhysicsLayers::kPlayer);
}

}  // namespace
