/*
 * Turns transforms and colliders into yawed floor boxes for the navmesh, dropping height and tilt
 * from the footprint. A transform's box takes its heading from YawOf, while a collider's pieces
 * are placed by its world box's centre and yaw.
 */
#include "engine/nav/NavFootprint.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"

namespace engine::navfloor {

float YawOf(const Quaternion& q) {
    const Vector3 f = q * Vector3(0, 0, 1);
    // A forward axis pointing almost straight up or down has no usable floor direction, so the
    // right axis supplies the heading instead.
    if (std::hypot(f.x, f.z) > 1e-4f) return std::atan2(f.x, f.z) * math::kRad2Deg;
    const Vector3 r = q * Vector3(1, 0, 0);
    return std::atan2(-r.z, r.x) * math::kRad2Deg;
}

NavBox BoxIn(const Transform& t, const Vector3& center, const Vector3& size) {
    const Vector3 scale = t.lossyScale();
    NavBox b;
    b.center = t.TransformPoint(center);
    // The absolute value keeps a mirrored (negative) scale from giving negative half sizes.
    b.halfSize = Vector2(std::abs(size.x * scale.x), std::abs(size.z * scale.z)) * 0.5f;
    b.yaw = YawOf(t.rotation());
    return b;
}

void AppendFootprint(const Collider& c, std::vector<NavBox>& out) {
    const ColliderBox world = c.WorldBox();
    Collider::Piece pieces[Collider::kMaxPieces];
    const int n = c.FloorPieces(pieces);
    const float a = world.yaw * math::kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (int i = 0; i < n; ++i) {
        const Collider::Piece& p = pieces[i];
        NavBox b;
        b.center = world.center;
        b.center.x += p.offset.x * cs + p.offset.y * sn;
        b.center.z += -p.offset.x * sn + p.offset.y * cs;
        b.halfSize = p.kind == Collider::Piece::Kind::Box ? p.halfExtents : Vector2(p.radius, p.radius);
        b.yaw = world.yaw;
        out.push_back(b);
    }
}

}  // namespace engine::navfloor
