/*
 * Checks the body parts that a character pose produces, and how a character in a world picks its
 * pose. The rig tests need no world: Posed builds the parts for one pose at a given phase and
 * time, and Centre looks up a part by name, so the checks compare positions of head, hands and
 * feet. Most bounds are loose, which leaves room to adjust proportions while the pose stays
 * recognisable. The fixture tests tick a world to see the pose follow movement and an outside pose
 * source.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/World.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/CharacterRig.h"

using namespace engine;

namespace {

// The fourth column of a part's matrix is its translation, hence its centre. The first part with
// the name wins. An unknown name records a failure and returns the origin, so the test carries on
// and may report further failures caused by that.
Vector3 Centre(const std::vector<RigPart>& parts, const char* name) {
    for (const RigPart& p : parts)
        if (std::strcmp(p.name, name) == 0) return Vector3(p.local[3]);
    ADD_FAILURE() << "no part " << name;
    return Vector3(0);
}

// Uses a default look, so only the pose inputs differ between calls. The braces fill the rig state
// in the order pose, phase, moving, time.
std::vector<RigPart> Posed(CharacterPose pose, float phase = 0, float moving = 0, float time = 0) {
    CharacterModel look;
    std::vector<RigPart> parts;
    BuildCharacterRig(look, {pose, phase, moving, time}, parts);
    return parts;
}

TEST(PoseFromName, MatchesAnimatorStatesLoosely) {
    // Names that hold two words show which one wins: "CarryWalk" is Carry, not Walk, and "SitEat"
    // is Eat, not Sit. Case does not matter for "run", and empty or unknown names fall back to
    // Idle.
    const std::pair<const char*, CharacterPose> cases[] = {
        {"Idle", CharacterPose::Idle},   {"Walk", CharacterPose::Walk},       {"run", CharacterPose::Walk},
        {"Carry", CharacterPose::Carry}, {"CarryWalk", CharacterPose::Carry}, {"Sit", CharacterPose::Sit},
        {"Eat", CharacterPose::Eat},     {"SitEat", CharacterPose::Eat},      {"Swim", CharacterPose::Swim},
        {"Lie", CharacterPose::Lie},     {"Dance", CharacterPose::Dance},     {"Pose", CharacterPose::Pose},
        {"", CharacterPose::Idle},       {"Wobble", CharacterPose::Idle}};
    for (const auto& [name, pose] : cases) EXPECT_EQ(PoseFromName(name), pose) << name;
}

TEST(CharacterRig, StandsOnItsFeetFacingForward) {
    const auto parts = Posed(CharacterPose::Idle);
    const Vector3 head = Centre(parts, "head"), foot = Centre(parts, "footL");
    EXPECT_NEAR(foot.y, 0.045f, 0.03f);
    EXPECT_GT(head.y, 1.1f);
    EXPECT_GT(Centre(parts, "eye").z, head.z);  // eyes on the +z side
    EXPECT_LT(Centre(parts, "handL").x, 0);     // left is -x
    EXPECT_GT(Centre(parts, "handR").x, 0);
}

TEST(CharacterRig, WalkSwingsLegsOppositeAndFollowsThePhase) {
    // A quarter of a cycle puts the swing at its widest, where the signs are clearest; the
    // negative phase below must mirror it.
    const auto a = Posed(CharacterPose::Walk, 3.14159f / 2);
    EXPECT_GT(Centre(a, "footL").z, 0.1f);  // left foot forward ...
    EXPECT_LT(Centre(a, "footR").z, -0.1f);
    EXPECT_LT(Centre(a, "handL").z, 0);  // ... and the left hand back
    const auto b = Posed(CharacterPose::Walk, -3.14159f / 2);
    EXPECT_LT(Centre(b, "footL").z, -0.1f);
}

TEST(CharacterRig, CarryHoldsHandsForwardAtChestHeight) {
    const auto parts = Posed(CharacterPose::Carry);
    for (const char* hand : {"handL", "handR"}) {
        EXPECT_GT(Centre(parts, hand).z, 0.3f) << hand;
        EXPECT_NEAR(Centre(parts, hand).y, 0.85f, 0.15f) << hand;
    }
    // Standing still while carrying: feet stay under the body.
    EXPECT_NEAR(Centre(parts, "footL").z, Centre(parts, "footR").z, 1e-4f);
}

TEST(CharacterRig, SitLowersTheHipsAndPutsKneesForward) {
    const auto stand = Posed(CharacterPose::Idle), sit = Posed(CharacterPose::Sit);
    EXPECT_LT(Centre(sit, "hips").y, Centre(stand, "hips").y - 0.15f);
    EXPECT_GT(Centre(sit, "thighL").z, 0.1f);
    // The middle of the thigh may lie from 0.09 below the hips to 0.01 above them; a leg hanging
    // down would put it much lower.
    EXPECT_NEAR(Centre(sit, "thighL").y, Centre(sit, "hips").y - 0.04f, 0.05f);  // thighs level
}

TEST(CharacterRig, EatBringsAHandToTheMouthAndBack) {
    // Only the time differs: at 0 s the hand is down and at 0.6 s it is at the mouth. The
    // distances are taken to the mouth of the same pose, so movement of the head does not disturb
    // the comparison.
    const auto down = Posed(CharacterPose::Eat, 0, 0, 0), up = Posed(CharacterPose::Eat, 0, 0, 0.6f);
    const float dDown = glm::length(Centre(down, "handR") - Centre(down, "mouth"));
    const float dUp = glm::length(Centre(up, "handR") - Centre(up, "mouth"));
    EXPECT_LT(dUp, 0.2f);
    EXPECT_GT(dDown, dUp + 0.1f);
}

TEST(CharacterRig, LieAndSwimAreHorizontal) {
    for (CharacterPose pose : {CharacterPose::Lie, CharacterPose::Swim}) {
        const auto parts = Posed(pose);
        const Vector3 head = Centre(parts, "head"), foot = Centre(parts, "footL");
        // Lying means that head and foot are almost level yet far apart along z; the last check
        // also keeps the body low, so a raised level body would fail.
        EXPECT_LT(std::abs(head.y - foot.y), 0.4f) << static_cast<int>(pose);
        EXPECT_GT(std::abs(head.z - foot.z), 0.8f) << static_cast<int>(pose);
        EXPECT_LT(head.y, 0.6f) << static_cast<int>(pose);
    }
}

TEST(CharacterRig, DanceAndPoseRaiseHandsToTheHead) {
    // Short arms: raised straight up, the hands reach the height of the head.
    const auto dance = Posed(CharacterPose::Dance, 0, 0, 0.3f);
    EXPECT_GT(Centre(dance, "handL").y, Centre(dance, "head").y - 0.08f);
    EXPECT_GT(Centre(dance, "handR").y, Centre(dance, "head").y - 0.08f);
    const auto pose = Posed(CharacterPose::Pose);
    EXPECT_GT(Centre(pose, "handR").y, Centre(pose, "head").y);
    EXPECT_LT(Centre(pose, "handL").y, Centre(pose, "body").y);  // the other on the hip
}

class CharacterModelTest : public ::testing::Test {
  protected:
    // Steps of a sixtieth of a second, which the speed worked out in the walking test relies on.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) world_.Tick(1 / 60.0f);
    }
    World world_;
};

TEST_F(CharacterModelTest, WalksWhileMovingAndPhaseFollowsDistance) {
    auto* c = world_.CreateObject("Guy")->AddComponent<CharacterModel>();
    Tick(2);
    EXPECT_EQ(c->CurrentPose(), "Idle");
    // Each pass moves the character first and then ticks once, so a frame sees a single step of
    // 0.04, and 0.04 * 60 gives the 2.4 expected as speed. The first pass sets z to 0, where the
    // character already stands.
    for (int i = 0; i < 30; ++i) {
        c->transform().SetPosition({0, 0, static_cast<float>(i) * 0.04f});  // 2.4 m/s
        Tick(1);
    }
    EXPECT_EQ(c->CurrentPose(), "Walk");
    EXPECT_NEAR(c->speed(), 2.4f, 0.3f);
    EXPECT_GT(c->walkPhase(), 0);
}

TEST_F(CharacterModelTest, AnimatorStateWinsOverTheDataPose) {
    auto* c = world_.CreateObject("Guy")->AddComponent<CharacterModel>();
    c->pose = "Sit";
    EXPECT_EQ(c->CurrentPose(), "Sit");
    // The source belongs to the world and is asked per object. An empty answer means it has no
    // state for that object, which then keeps its own pose field, as the second character shows.
    CharacterModel::SetPoseSource(
        world_, [](const Object& o) -> std::string_view { return o.name == "Guy" ? "Dance" : ""; });
    EXPECT_EQ(c->CurrentPose(), "Dance");
    // The rig state has to go through the same choice as CurrentPose, or the drawn pose would
    // differ from the reported one.
    EXPECT_EQ(CurrentRigState(*c).pose, CharacterPose::Dance);
    auto* other = world_.CreateObject("Other")->AddComponent<CharacterModel>();
    other->pose = "Lie";
    EXPECT_EQ(other->CurrentPose(), "Lie");  // no Animator state: the data pose
}

}  // namespace
