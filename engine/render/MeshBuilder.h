#pragma once
// Geometry of the built-in shapes, made once at start-up and uploaded by the
// renderer. Triangles are wound so that cross(b - a, c - a) points out of the
// shape; in the engine's left-handed view that is clockwise on screen, so the
// renderer treats clockwise faces as front faces.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Primitive.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// How finely a shape is cut. Parts that come out small on screen (eyes,
// hands, a character across the room) use fewer triangles: nobody sees their
// facets, and a software rasteriser spends its time per triangle.
enum class MeshDetail { Full, Medium, Low, Tiny };
constexpr int kMeshDetailCount = 4;
// The smallest size on screen (points, along the part's largest side) at
// which each detail is used; below the last, Tiny.
constexpr float kFullDetailPixels = 72;
constexpr float kMediumDetailPixels = 28;
constexpr float kLowDetailPixels = 12;
MeshDetail DetailForPixels(float pixels);

// Low-poly but round enough to read as round on a phone screen.
MeshData BuildPrimitiveMesh(Primitive p, MeshDetail detail = MeshDetail::Full);

// A flat disc of radius 0.5 at y = 0 facing +y whose vertices carry the
// distance from the centre in normal.x (0 at the centre, 1 at the rim), so a
// shader can fade a blob shadow towards its edge.
MeshData BuildShadowDisc(int segments = 24);

}  // namespace engine
