#pragma once
// Small helpers for the navigation tests: a floor, box geometry, clearance.
#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"

namespace navtest {

using engine::NavBox;
using engine::NavBuildInput;
using engine::NavRect;
using engine::Vector2;
using engine::Vector3;

// A square floor from (0, 0) to (size, size).
inline NavBuildInput Floor(float size = 20, float radius = 0.3f) {
    NavBuildInput in;
    in.floors.push_back(NavRect::FromMinMax(0, 0, size, size));
    in.agentRadius = radius;
    return in;
}

inline NavBox Box(float x, float z, float halfX, float halfZ, float yaw = 0) {
    return {{x, 0, z}, {halfX, halfZ}, yaw};
}

// Distance on the floor from point p to the footprint of box b (0 inside).
inline float DistanceToBox(const Vector3& p, const NavBox& b) {
    const float a = b.yaw * 0.017453292519943295f, c = std::cos(a), s = std::sin(a);
    const float dx = p.x - b.center.x, dz = p.z - b.center.z;
    const float lx = dx * c - dz * s, lz = dx * s + dz * c;
    const float ox = std::max(0.0f, std::abs(lx) - b.halfSize.x),
                oz = std::max(0.0f, std::abs(lz) - b.halfSize.y);
    return std::hypot(ox, oz);
}

// Smallest distance from the polyline to the box, sampled finely.
inline float Clearance(const std::vector<Vector3>& line, const NavBox& b) {
    float best = 1e9f;
    for (size_t i = 1; i < line.size(); ++i) {
        const Vector3 d = line[i] - line[i - 1];
        const int steps = std::max(1, static_cast<int>(std::hypot(d.x, d.z) / 0.01f));
        for (int k = 0; k <= steps; ++k)
            best = std::min(best, DistanceToBox(line[i - 1] + d * (static_cast<float>(k) / steps), b));
    }
    return best;
}

}  // namespace navtest
