#pragma once
// What one frame draws, gathered from the world after its tick: instances of
// each built-in shape (opaque and outlined), transparent parts sorted far to
// near, blob shadows and world labels with their screen positions. The
// window build uploads it; headless benchmarks build it to time the work
// that does not need a GPU. Vectors keep their capacity, so steady frames do
// not allocate.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitive.h"

namespace engine {

class Camera;
class ModelLibrary;
class World;
class WorldLabel;
class WritableTexture;

// A built-in shape at one detail level: the renderer keeps a mesh for each.
constexpr int kMeshCount = kPrimitiveCount * kMeshDetailCount;
constexpr int MeshIndex(Primitive p, MeshDetail d) {
    return static_cast<int>(p) * kMeshDetailCount + static_cast<int>(d);
}
constexpr Primitive MeshShape(int mesh) {
    return static_cast<Primitive>(mesh / kMeshDetailCount);
}
constexpr MeshDetail MeshDetailOf(int mesh) {
    return static_cast<MeshDetail>(mesh % kMeshDetailCount);
}

struct InstanceData {
    Matrix4 model{1.0f};
    Color color;
    Vector4 params{0};  // x: outline width in world units
};

struct TransparentDraw {
    int mesh;  // MeshIndex
    InstanceData data;
    float depth;     // view-space distance; larger is drawn first
    uint32_t order;  // gather order, breaks ties so equal depths never swap
};

// An opaque part that wears a writable texture over its colour.
struct OverlayDraw {
    int mesh;  // MeshIndex
    InstanceData data;
    std::shared_ptr<WritableTexture> texture;
    Color overlayColor;
};

struct LabelDraw {
    const WorldLabel* label;
    Vector2 screen;
    float depth;
    uint32_t order;
};

class RenderList {
  public:
    // Gathers every enabled MeshRenderer, CharacterModel and WorldLabel of
    // `world` seen through its main camera. `viewport` is the drawable size in pixels.
    void Build(const World& world, const Vector2& viewport, const ModelLibrary& library);
    void Clear();

    bool hasCamera = false;
    Matrix4 view{1.0f}, projection{1.0f};
    Vector3 cameraPosition{0};
    Color background{0.55f, 0.78f, 0.92f, 1};
    Vector3 lightDirection{0, -1, 0};         // the way light travels
    Color lightColor{0.55f, 0.53f, 0.5f, 1};  // colour times intensity
    Color ambient{0.6f, 0.62f, 0.68f, 1};

    // Indexed by MeshIndex(shape, detail).
    std::array<std::vector<InstanceData>, kMeshCount> opaque;
    std::array<std::vector<InstanceData>, kMeshCount> outlines;
    // Opaque parts of see-through characters: drawn after the rest, first as a
    // flat silhouette where something hides them, then as usual.
    std::array<std::vector<InstanceData>, kMeshCount> seeThrough;
    Color seeThroughColor{0.25f, 0.45f, 0.95f, 0.55f};
    std::vector<TransparentDraw> transparent;
    std::vector<OverlayDraw> overlays;  // drawn with the opaque parts
    std::vector<InstanceData> shadows;  // discs on the floor, colour carries the darkness
    std::vector<LabelDraw> labels;      // far to near

    size_t InstanceCount() const;
    // Opaque instances of a shape at any detail (for tests and statistics).
    size_t OpaqueCount(Primitive shape) const;

  private:
    void AddPart(Primitive shape, const Matrix4& m, const Color& c, bool outline, const Color& outlineColor,
                 float outlineWidth, bool seeThrough = false);
    void AddShadow(const Matrix4& m, const Vector3& boundsMin, const Vector3& boundsMax, float diameter);
    std::vector<RigPart> rig_;
    uint32_t order_ = 0;
    float pixelsPerUnit_ = 1;  // at view depth 1 (perspective) or anywhere (orthographic)
    bool orthographic_ = false;
};

}  // namespace engine
