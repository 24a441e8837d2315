/*
 * Checks the generated meshes behind the primitive shapes and the blob shadow. One parameterised
 * test walks over the vertices and triangles of every listed shape at each detail level and checks
 * bounds, normals and winding. The plain tests cover what the renderer relies on when it picks a
 * mesh: coarser levels cost less, screen sizes map to levels, and shape names convert both ways.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace engine {
// Readable parameters in test listings.
void PrintTo(Primitive p, std::ostream* os) {
    *os << PrimitiveName(p);
}
// The overloads sit in namespace engine because GoogleTest finds PrintTo through the namespace of
// the argument's type.
void PrintTo(MeshDetail d, std::ostream* os) {
    *os << "detail " << static_cast<int>(d);
}
}  // namespace engine

namespace {

class ShapeTest : public ::testing::TestWithParam<std::tuple<Primitive, MeshDetail>> {};

// The detail value indexes kDetails, so the strings must stay in the order of the MeshDetail
// values. GoogleTest needs the joined names to be unique and free of spaces and punctuation.
std::string ShapeName(const ::testing::TestParamInfo<std::tuple<Primitive, MeshDetail>>& info) {
    static const char* const kDetails[] = {"Full", "Medium", "Low", "Tiny"};
    return std::string(PrimitiveName(std::get<0>(info.param))) +
           kDetails[static_cast<int>(std::get<1>(info.param))];
}

// Every triangle must face out of the shape (the renderer culls the other
// side) and every vertex must lie inside the shape's documented extents.
TEST_P(ShapeTest, TrianglesFaceOutwardWithinExtents) {
    const auto [p, detail] = GetParam();
    const MeshData m = BuildPrimitiveMesh(p, detail);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    const Vector3 h = PrimitiveHalfExtents(p);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_LE(std::abs(v.position.x), h.x + 1e-4f);
        EXPECT_LE(std::abs(v.position.y), h.y + 1e-4f);
        EXPECT_LE(std::abs(v.position.z), h.z + 1e-4f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        // The direction of the cross product depends on the order of the corners: swapping two of
        // them flips it and makes the dot product below negative. A triangle without area gives
        // zero, which the strict comparison rejects too.
        const Vector3 g = glm::cross(b - a, c - a);
        const Vector3 centroid = (a + b + c) / 3.0f;
        // Convex shapes around the origin: outward means away from the centre
        // (the plane is flat and faces up).
        const Vector3 outward = p == Primitive::Plane ? Vector3(0, 1, 0) : centroid;
        EXPECT_GT(glm::dot(g, outward), 0) << PrimitiveName(p) << " triangle " << i / 3;
    }
}

// Seven shapes at four levels make 28 cases; a new shape or level has to be added here by hand to
// be covered.
INSTANTIATE_TEST_SUITE_P(AllShapes, ShapeTest,
                         ::testing::Combine(::testing::Values(Primitive::Box, Primitive::RoundedBox,
                                                              Primitive::Cylinder, Primitive::Sphere,
                                                              Primitive::Capsule, Primitive::Cone,
                                                              Primitive::Plane),
                                            ::testing::Values(MeshDetail::Full, MeshDetail::Medium,
                                                              MeshDetail::Low, MeshDetail::Tiny)),
                         ShapeName);

TEST(ShapeDetail, SmallerDetailCostsFewerTriangles) {
    // There are three indices per triangle, so comparing index counts compares triangle counts.
    // Each level must be strictly cheaper than the one before it.
    for (Primitive p : {Primitive::Cylinder, Primitive::Sphere, Primitive::Capsule})
        for (int d = 1; d < kMeshDetailCount; ++d)
            EXPECT_LT(BuildPrimitiveMesh(p, static_cast<MeshDetail>(d)).indices.size(),
                      BuildPrimitiveMesh(p, static_cast<MeshDetail>(d - 1)).indices.size())
                << PrimitiveName(p) << " detail " << d;
    // One size well inside each band; the exact limits between the bands are left open.
    EXPECT_EQ(DetailForPixels(100), MeshDetail::Full);
    EXPECT_EQ(DetailForPixels(40), MeshDetail::Medium);
    EXPECT_EQ(DetailForPixels(20), MeshDetail::Low);
    EXPECT_EQ(DetailForPixels(5), MeshDetail::Tiny);
}

TEST(ShapeNames, RoundTripAndRejectUnknown) {
    for (int i = 0; i < kPrimitiveCount; ++i) {
        Primitive p;
        // Going there and back also proves the names distinct: if two shapes shared one, the later
        // would come back as the earlier or the other way round.
        ASSERT_TRUE(PrimitiveFromName(PrimitiveName(static_cast<Primitive>(i)), p));
        EXPECT_EQ(static_cast<int>(p), i);
    }
    Primitive p;
    EXPECT_FALSE(PrimitiveFromName("Box", p));  // names are exact, as in data files
    EXPECT_FALSE(PrimitiveFromName("teapot", p));
}

TEST(ShadowDisc, FacesUpAndCarriesRimDistance) {
    const MeshData m = BuildShadowDisc(12);
    // Twelve rim vertices and one in the middle. The normal's x is used here as the distance from
    // the centre, 0 at vertex 0 and 1 on the rim, and not as part of a direction.
    EXPECT_EQ(m.vertices.size(), 13u);
    EXPECT_FLOAT_EQ(m.vertices[0].normal.x, 0);
    EXPECT_FLOAT_EQ(m.vertices[5].normal.x, 1);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        // A positive y means the corners run so that the disc faces up, as the floor plane does.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
}

}  // namespace
