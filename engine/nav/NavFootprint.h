#pragma once
// Footprints on the floor, shared by the surface, the obstacles and the
// scene gathering. Internal to engine/nav.
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class Collider;
class Transform;

namespace navfloor {

// Degrees about +y of a rotation seen from above (positive turns +z towards +x).
float YawOf(const Quaternion& q);
// The box `center` +/- `size` / 2 in the transform's frame, on the floor.
NavBox BoxIn(const Transform& t, const Vector3& center, const Vector3& size);
// The collider's footprint as boxes (a round piece becomes its square).
void AppendFootprint(const Collider& c, std::vector<NavBox>& out);

}  // namespace navfloor
}  // namespace engine
