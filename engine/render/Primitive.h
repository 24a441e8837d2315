#pragma once
// The built-in mesh shapes. Every shape fits the unit cube centred on the
// origin ([-0.5, 0.5] on each axis), so a scale is a size in world units;
// two exceptions follow common practice: the capsule is twice as tall as it is
// wide ([-1, 1] in y) and the plane is a flat 1 x 1 square at y = 0 facing +y.
#include <cstdint>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class Primitive : int { Box, RoundedBox, Cylinder, Sphere, Capsule, Cone, Plane, Count };
constexpr int kPrimitiveCount = static_cast<int>(Primitive::Count);

// "box", "roundedBox", "cylinder", "sphere", "capsule", "cone", "plane".
const char* PrimitiveName(Primitive p);
// False when `name` is not a built-in shape.
bool PrimitiveFromName(std::string_view name, Primitive& out);
// Half extents of the shape at scale 1 (the capsule is 0.5 x 1 x 0.5).
Vector3 PrimitiveHalfExtents(Primitive p);

}  // namespace engine

SS_ENUM_NAMES(engine::Primitive, {0, "box"}, {1, "roundedBox"}, {2, "cylinder"}, {3, "sphere"},
              {4, "capsule"}, {5, "cone"}, {6, "plane"})
