#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBevel = 0.1f;

// Cuts per detail level: around round shapes, pole to pole on spheres (and
// capsules), and steps across a rounded box's bevel.
struct Cuts {
    int segments;
    int rings;
};
constexpr Cuts kCuts[kMeshDetailCount] = {{16, 10}, {10, 6}, {8, 4}, {5, 4}};

class Builder {
  public:
    Builder(MeshData& m, Cuts cuts) : segments(cuts.segments), rings(cuts.rings), m_(m) {}
    const int segments;
    const int rings;

    uint16_t Vertex(const Vector3& p, const Vector3& n) {
        m_.vertices.push_back({p, glm::normalize(n)});
        return static_cast<uint16_t>(m_.vertices.size() - 1);
    }
    // Winds the triangle so its geometric normal agrees with its vertex
    // normals: every shape gets the same outward winding without each builder
    // having to reason about handedness.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const MeshVertex& va = m_.vertices[a];
        const MeshVertex& vb = m_.vertices[b];
        const MeshVertex& vc = m_.vertices[c];
        const Vector3 g = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::dot(g, g) < 1e-14f) return;  // collapsed at a pole
        if (glm::dot(g, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat n-gon cap at height y, facing `up` (+1 or -1).
    void Cap(float y, float radius, float up) {
        const uint16_t centre = Vertex({0, y, 0}, {0, up, 0});
        const uint16_t first = static_cast<uint16_t>(m_.vertices.size());
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / segments;
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, up, 0});
        }
        for (int i = 0; i < segments; ++i)
            Triangle(centre, static_cast<uint16_t>(first + i),
                     static_cast<uint16_t>(first + (i + 1) % segments));
    }
    // Rings of a surface of revolution: `profile(t)` gives (radius, y) and the
    // outward normal in the (radial, y) plane for t in [0, 1].
    template <class Profile>
    void Revolve(int steps, Profile profile) {
        const uint16_t first = static_cast<uint16_t>(m_.vertices.size());
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            Vector2 rn, pos;
            profile(t, pos, rn);
            for (int i = 0; i <= segments; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / segments;
                const float c = std::cos(a), sn = std::sin(a);
                Vertex({pos.x * c, pos.y, pos.x * sn}, {rn.x * c, rn.y, rn.x * sn});
            }
        }
        const int row = segments + 1;
        for (int s = 0; s < steps; ++s)
            for (int i = 0; i < segments; ++i) {
                const auto v = [&](int ss, int ii) { return static_cast<uint16_t>(first + ss * row + ii); };
                Quad(v(s, i), v(s, i + 1), v(s + 1, i + 1), v(s + 1, i));
            }
    }

  private:
    MeshData& m_;
};

void BuildBox(Builder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n(0);
            n[axis] = side;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            uint16_t idx[4];
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int k = 0; k < 4; ++k) {
                Vector3 p = n * 0.5f;
                p[u] = us[k];
                p[v] = vs[k];
                idx[k] = b.Vertex(p, n);
            }
            b.Quad(idx[0], idx[1], idx[2], idx[3]);
        }
}

// A cube whose edges are rounded with radius kBevel: each face is a grid whose
// outer rows are pushed onto the rounding, with normals that follow it. One
// step across the bevel is a chamfer that shades round.
void BuildRoundedBox(Builder& b) {
    constexpr float h = 0.5f - kBevel;
    constexpr int kBevelSteps = 1;
    std::vector<float> coords;
    for (int i = 0; i <= kBevelSteps; ++i)
        coords.push_back(-0.5f + kBevel * static_cast<float>(i) / kBevelSteps);
    for (int i = kBevelSteps; i >= 0; --i)
        coords.push_back(0.5f - kBevel * static_cast<float>(i) / kBevelSteps);
    const int n = static_cast<int>(coords.size());
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<uint16_t> grid;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    Vector3 onCube(0);
                    onCube[axis] = 0.5f * side;
                    onCube[u] = coords[static_cast<size_t>(i)];
                    onCube[v] = coords[static_cast<size_t>(j)];
                    const Vector3 inner = glm::clamp(onCube, Vector3(-h), Vector3(h));
                    const Vector3 dir = glm::normalize(onCube - inner);
                    grid.push_back(b.Vertex(inner + dir * kBevel, dir));
                }
            for (int j = 0; j + 1 < n; ++j)
                for (int i = 0; i + 1 < n; ++i) {
                    const auto g = [&](int ii, int jj) { return grid[static_cast<size_t>(jj * n + ii)]; };
                    b.Quad(g(i, j), g(i + 1, j), g(i + 1, j + 1), g(i, j + 1));
                }
        }
}

void BuildCylinder(Builder& b) {
    b.Revolve(1, [](float t, Vector2& pos, Vector2& normal) {
        pos = {0.5f, t - 0.5f};
        normal = {1, 0};
    });
    b.Cap(0.5f, 0.5f, 1);
    b.Cap(-0.5f, 0.5f, -1);
}

void BuildSphere(Builder& b) {
    b.Revolve(b.rings, [](float t, Vector2& pos, Vector2& normal) {
        const float phi = kPi * (t - 0.5f);  // south pole to north pole
        normal = {std::cos(phi), std::sin(phi)};
        pos = normal * 0.5f;
    });
}

void BuildCapsule(Builder& b) {
    // Two hemispheres of radius 0.5 centred at y = +-0.5, joined by a tube.
    const int half = b.rings / 2;
    b.Revolve(2 * half + 1, [half](float t, Vector2& pos, Vector2& normal) {
        const int step = static_cast<int>(std::lround(t * (2 * half + 1)));
        const bool top = step > half;
        const int k = top ? step - 1 : step;  // the tube is the step between the halves
        const float phi = kPi * (static_cast<float>(k) / (2 * half) - 0.5f);
        normal = {std::cos(phi), std::sin(phi)};
        pos = normal * 0.5f + Vector2(0, top ? 0.5f : -0.5f);
    });
}

void BuildCone(Builder& b) {
    // Side normal of a cone with radius 0.5 and height 1.
    const Vector2 n = glm::normalize(Vector2(1.0f, 0.5f));
    b.Revolve(1, [n](float t, Vector2& pos, Vector2& normal) {
        pos = {0.5f * (1 - t), t - 0.5f};
        normal = n;
    });
    b.Cap(-0.5f, 0.5f, -1);
}

void BuildPlane(Builder& b) {
    const Vector3 up(0, 1, 0);
    b.Quad(b.Vertex({-0.5f, 0, -0.5f}, up), b.Vertex({0.5f, 0, -0.5f}, up), b.Vertex({0.5f, 0, 0.5f}, up),
           b.Vertex({-0.5f, 0, 0.5f}, up));
}

}  // namespace

MeshData BuildPrimitiveMesh(Primitive p, MeshDetail detail) {
    MeshData m;
    Builder b(m, kCuts[static_cast<int>(detail)]);
    switch (p) {
        case Primitive::Box:
            BuildBox(b);
            break;
        // A small rounded box reads as a box: its bevel would be a pixel or two.
        case Primitive::RoundedBox:
            detail == MeshDetail::Low || detail == MeshDetail::Tiny ? BuildBox(b) : BuildRoundedBox(b);
            break;
        case Primitive::Cylinder:
            BuildCylinder(b);
            break;
        case Primitive::Sphere:
            BuildSphere(b);
            break;
        case Primitive::Capsule:
            BuildCapsule(b);
            break;
        case Primitive::Cone:
            BuildCone(b);
            break;
        case Primitive::Plane:
            BuildPlane(b);
            break;
        case Primitive::Count:
            break;
    }
    return m;
}

MeshDetail DetailForPixels(float pixels) {
    if (pixels >= kFullDetailPixels) return MeshDetail::Full;
    if (pixels >= kMediumDetailPixels) return MeshDetail::Medium;
    return pixels >= kLowDetailPixels ? MeshDetail::Low : MeshDetail::Tiny;
}

MeshData BuildShadowDisc(int segments) {
    MeshData m;
    m.vertices.push_back({{0, 0, 0}, {0, 1, 0}});
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        m.vertices.push_back({{0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, {1, 1, 0}});
    }
    for (int i = 0; i < segments; ++i) {
        // Outward (up) winding, as for the shapes.
        const auto next = static_cast<uint16_t>(1 + (i + 1) % segments);
        m.indices.insert(m.indices.end(), {0, next, static_cast<uint16_t>(1 + i)});
    }
    return m;
}

}  // namespace engine
