#pragma once
// A person made of primitives: legs, body, arms, head with eyes, hair and an
// optional hat, in the colours and proportions given here. Feet stand at the
// object's origin and the character faces its transform's forward (+z).
//
// The pose follows the object's Animator state when the window build has
// connected one to the world (SetPoseSource); otherwise `pose`, and with no pose either,
// walking whenever the object moves. Walking swings limbs in step with the
// distance covered, so feet do not slide at any speed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"

namespace engine {

enum class HairStyle { None, Short, Long, Bun };
enum class CharacterPose { Idle, Walk, Carry, Sit, Eat, Swim, Lie, Dance, Pose };
enum class HatStyle { None, Cap, Chef, Bow };

class CharacterModel : public Component {
    SS_COMPONENT(CharacterModel)
  public:
    Color skinColor{0.96f, 0.80f, 0.66f, 1};
    Color shirtColor{0.30f, 0.55f, 0.90f, 1};
    Color pantsColor{0.22f, 0.25f, 0.35f, 1};
    Color shoeColor{0.25f, 0.18f, 0.14f, 1};
    Color hairColor{0.30f, 0.20f, 0.12f, 1};
    Color hatColor{0.95f, 0.30f, 0.25f, 1};
    Color eyeColor{0.12f, 0.10f, 0.12f, 1};
    HairStyle hair = HairStyle::Short;
    HatStyle hat = HatStyle::None;
    float height = 1;  // scales the whole figure
    float width = 1;   // scales the body sideways
    float headSize = 1;
    std::string pose;     // "Walk", "Sit" ...; used when no Animator decides
    float walkSpeed = 2;  // metres per second of a walk on the spot (told to walk, not moving)
    bool castShadow = true;
    // Shows as a flat silhouette where scenery stands between it and the camera,
    // so the one the player steers is never lost behind a machine or a wall.
    bool seeThrough = false;
    bool outline = false;
    Color outlineColor{1.0f, 0.84f, 0.25f, 1};

    void Fields(FieldVisitor& v) override;

    // What the figure is doing now: the Animator's state, else `pose`, else
    // "Walk" while moving and "Idle" when not.
    std::string_view CurrentPose() const;
    // The same, as the pose the figure takes; the name is matched only when it changes.
    CharacterPose CurrentPoseKind() const;
    float walkPhase() const { return walkPhase_; }  // radians, grows with distance walked
    float speed() const { return speed_; }          // smoothed metres per second over the floor
    float animationTime() const { return animTime_; }

    // The window build connects the Animator here, for the characters of
    // `world`; the source returns an empty view when the object has no Animator.
    using PoseSource = Function<std::string_view(const Object&), 16>;
    static void SetPoseSource(World& world, PoseSource source);

    static const std::vector<CharacterModel*>& Enabled(const World& world);
    ~CharacterModel() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    Vector3 lastPosition_{0};
    bool hasLast_ = false;
    float speed_ = 0;
    float walkPhase_ = 0;
    float animTime_ = 0;
    mutable std::string poseName_;  // the name poseKind_ was matched from
    mutable CharacterPose poseKind_ = CharacterPose::Idle;
};

}  // namespace engine

SS_ENUM_NAMES(engine::HairStyle, {0, "none"}, {1, "short"}, {2, "long"}, {3, "bun"})
SS_ENUM_NAMES(engine::HatStyle, {0, "none"}, {1, "cap"}, {2, "chef"}, {3, "bow"})
