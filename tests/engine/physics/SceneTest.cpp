// Physics built from scene data, as a map file describes it.
#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"

using namespace engine;
using phystest::PhysicsTest;

namespace {
// Loads scenes from JSON text and checks that the physics components they describe behave like
// ones built in code. One test steps a loaded room and reads the player's position and the event
// log; the other loads bad data and reads the error. Layer names and component types in the text
// work because the fixture has registered them first.
class SceneTest : public PhysicsTest {};

// The player's collider sits on the child "Body" while Rigidbody, Walker and Recorder are on the
// parent, so the zone's entries name Body and the parent still hears its own events.
constexpr const char* kRoom = R"({
  "scene": "Room",
  "objects": [
    { "name": "Wall", "pos": [0, 1, 6], "layer": "Wall",
      "components": { "BoxCollider": { "size": [10, 2, 1] } } },
    { "name": "Zone", "pos": [0, 0, 3], "layer": "InteractSpace",
      "components": { "BoxCollider": { "size": [2, 2, 2], "isTrigger": true },
                      "Recorder": { "label": "zone" } } },
    { "name": "Disabled", "pos": [0, 0, 1],
      "components": { "SphereCollider": { "radius": 1, "isTrigger": true, "enabled": false },
                      "Recorder": { "label": "disabled" } } },
    { "name": "Player", "pos": [0, 0.5, 0], "layer": "Player", "tag": "Player",
      "components": { "Rigidbody": { "bodyType": "Dynamic", "mass": 70 },
                      "Walker": { "velocity": [0, 0, 4] },
                      "Recorder": { "label": "player" } },
      "children": [ { "name": "Body",
                      "components": { "CapsuleCollider": { "radius": 0.4, "height": 1.8, "direction": "Y" } } } ] }
  ] })";

TEST_F(SceneTest, LoadedRoomStopsThePlayerAtTheWallAndBothSidesSeeTheZone) {
    std::string error;
    ASSERT_TRUE(world.LoadSceneFromJson("Room", kRoom, &error)) << error;
    Object* player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->layer, phystest::layers::kPlayer);
    // 150 steps at 4 m/s would cover 12 m, enough to cross the zone (z = 2 to 4) and reach the
    // wall.
    Steps(150);

    const Vector3 p = player->transform.position();
    EXPECT_NEAR(p.z, 5.5f - 0.4f, 0.05f) << "stopped by the wall's face at z = 5.5";
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    const auto log = Take();
    for (const char* entry :
         {"zone:TriggerEnter(Body)", "zone:TriggerExit(Body)", "player:TriggerEnter(Zone)",
          "player:TriggerExit(Zone)", "player:CollisionEnter(Wall)"})
        EXPECT_EQ(Count(log, entry), 1) << entry;
    for (auto& e : log)
        EXPECT_EQ(e.rfind("disabled:", 0), std::string::npos) << "a collider disabled in data: " << e;
}

TEST_F(SceneTest, BadPhysicsFieldsAreReportedWithTheirPlace) {
    // Log capture is global and has to be switched off at the end. The checks in between use
    // EXPECT, which carries on after a failure, so that line is reached.
    Log::CaptureForTests(true);
    std::string error;
    EXPECT_FALSE(world.LoadSceneFromJson("Bad", R"({ "scene": "Bad", "objects": [
        { "name": "Car", "components": { "Rigidbody": { "bodyType": "Flying" } } } ] })",
                                         &error));
    // The message must name both the field and the value that was refused.
    EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
    EXPECT_NE(error.find("Flying"), std::string::npos) << error;
    // A failed load leaves no half-built scene behind.
    EXPECT_EQ(world.GetScene("Bad"), nullptr);
    Log::CaptureForTests(false);
}
}  // namespace
