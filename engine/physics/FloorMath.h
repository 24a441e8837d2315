#pragma once
// The floor plane as Box2D sees it: world (x, z) is Box2D (x, y), and a yaw
// that turns +z towards +x (a positive rotation about +y) is a clockwise turn
// in Box2D, so the body angle is minus the yaw. Internal to engine/physics.
#include <box2d/b2_math.h>

#include <cmath>

#include "engine/core/Math.h"

namespace engine::floorplane {

inline b2Vec2 ToB2(const Vector3& p) {
    return b2Vec2(p.x, p.z);
}
inline Vector3 FromB2(const b2Vec2& v, float y = 0) {
    return Vector3(v.x, y, v.y);
}

// Yaw in radians of a rotation seen from above; a tilted object keeps the yaw
// of its forward axis, or of its right axis when forward points up or down.
inline float YawOf(const Quaternion& q) {
    const Vector3 f = q * Vector3(0, 0, 1);
    if (std::hypot(f.x, f.z) > 1e-4f) return std::atan2(f.x, f.z);
    const Vector3 r = q * Vector3(1, 0, 0);
    return std::atan2(-r.z, r.x);
}

inline float BodyAngle(float yawRadians) {
    return -yawRadians;
}
inline float YawFromBody(float angle) {
    return -angle;
}

inline b2Transform FrameOf(const Vector3& worldPoint, float yawRadians) {
    return b2Transform(ToB2(worldPoint), b2Rot(BodyAngle(yawRadians)));
}

}  // namespace engine::floorplane
