#include "engine/render/CharacterModel.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void CharacterModel::Fields(FieldVisitor& v) {
    v("skinColor", skinColor);
    v("shirtColor", shirtColor);
    v("pantsColor", pantsColor);
    v("shoeColor", shoeColor);
    v("hairColor", hairColor);
    v("hatColor", hatColor);
    v("eyeColor", eyeColor);
    v("hair", hair);
    v("hat", hat);
    v("height", height);
    v("width", width);
    v("headSize", headSize);
    v("pose", pose);
    v("walkSpeed", walkSpeed);
    v("castShadow", castShadow);
    v("seeThrough", seeThrough);
    v("outline", outline);
    v("outlineColor", outlineColor);
}

std::string_view CharacterModel::CurrentPose() const {
    if (const World* w = world()) {
        const PoseSource& source = w->render().poseSource;
        if (source) {
            std::string_view s = source(*gameObject());
            if (!s.empty()) return s;
        }
    }
    if (!pose.empty()) return pose;
    return speed_ > 0.15f ? "Walk" : "Idle";
}

CharacterPose CharacterModel::CurrentPoseKind() const {
    const std::string_view name = CurrentPose();
    if (name != poseName_) {
        poseName_.assign(name);
        poseKind_ = PoseFromName(name);
    }
    return poseKind_;
}

void CharacterModel::SetPoseSource(World& world, PoseSource source) {
    world.render().poseSource = std::move(source);
}

void CharacterModel::LateUpdate() {
    const float dt = world()->time().deltaTime;
    const Vector3 p = transform().position();
    // Legs swing about 35 degrees each way, so half a stride (pi radians of
    // phase) covers about 0.63 m at height 1.
    const float metresPerRadian = 0.2f * std::max(0.2f, height);
    float moved = 0;
    if (hasLast_ && dt > 0) {
        // Most of a crowd stands still, and hypot is dear: (0, 0) is exactly 0.
        const float dx = p.x - lastPosition_.x, dz = p.z - lastPosition_.z;
        moved = dx == 0 && dz == 0 ? 0.0f : std::hypot(dx, dz);
        // Smoothed so a frame without movement in the middle of a walk does not
        // snap the limbs back to standing.
        speed_ += (moved / dt - speed_) * std::min(1.0f, dt * 10);
    }
    // A character told to walk while standing still (a menu, a showcase)
    // walks on the spot at its walking speed.
    if (moved < 1e-4f && CurrentPoseKind() == CharacterPose::Walk) moved = walkSpeed * dt;
    walkPhase_ = std::fmod(walkPhase_ + moved / metresPerRadian, 2 * 3.14159265f);
    animTime_ += dt;
    if (animTime_ > 3600) animTime_ -= 3600;  // keeps float precision; every cycle divides an hour
    lastPosition_ = p;
    hasLast_ = true;
}

const std::vector<CharacterModel*>& CharacterModel::Enabled(const World& world) {
    return world.render().characters.Items();
}

void CharacterModel::OnEnable() {
    world()->render().characters.Add(this);
    hasLast_ = false;  // no stride across a teleport while disabled
}
void CharacterModel::OnDisable() {
    world()->render().characters.Remove(this);
}
CharacterModel::~CharacterModel() {
    // A component freed without OnDisable (never woken) is in no list; this is the safety net.
    if (World* w = world()) w->render().characters.Remove(this);
}

}  // namespace engine
