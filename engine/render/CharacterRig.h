#pragma once
// Poses a CharacterModel: the parts of the figure, each a primitive with its
// matrix in the character's own space (feet at the origin, facing +z, +x on
// its right) and its colour. Pure maths, so tests can check poses headless.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/Primitive.h"

namespace engine {

// Animator states are matched loosely, so "CarryWalk", "carry" and "Carry"
// all carry; anything unknown stands idle.
CharacterPose PoseFromName(std::string_view name);

struct RigPart {
    Primitive shape;
    Matrix4 local;
    Color color;
    const char* name;  // "head", "handL", "footR" ...: for tests and debugging
};

struct RigState {
    CharacterPose pose = CharacterPose::Idle;
    float walkPhase = 0;  // radians
    float moving = 0;     // 0 standing .. 1 walking at full swing
    float time = 0;       // seconds, for cycles that do not follow movement
};

// Appends the figure's parts to `out` (which keeps its capacity between frames).
void BuildCharacterRig(const CharacterModel& look, const RigState& state, std::vector<RigPart>& out);
// The state the model is in now (its pose, phase and speed).
RigState CurrentRigState(const CharacterModel& model);

}  // namespace engine
