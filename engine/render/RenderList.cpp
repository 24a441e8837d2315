/*
 * Turns a world's enabled meshes, characters and labels into one frame's draw lists for the main
 * camera. Build clears the lists, takes over the camera and light, then gathers meshes, characters
 * and labels. AddPart picks a detail level and a list for each part from the view and pixel scale,
 * so these must be set before gathering starts. Transparent parts and labels are sorted far to
 * near once gathered.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/WorldLabel.h"

namespace engine {

namespace {
constexpr float kShadowDarkness = 0.4f;
constexpr float kShadowFadeHeight = 4.0f;  // higher than this casts no blob
constexpr float kShadowLift = 0.012f;      // above the floor, so it never fights it
}  // namespace

// Clearing a vector keeps its memory, so later frames of similar size can fill the lists without
// allocating.
void RenderList::Clear() {
    for (auto& v : opaque) v.clear();
    for (auto& v : outlines) v.clear();
    for (auto& v : seeThrough) v.clear();
    transparent.clear();
    overlays.clear();
    shadows.clear();
    labels.clear();
    order_ = 0;
}

// Outlines, shadows and labels are not counted.
size_t RenderList::InstanceCount() const {
    size_t n = transparent.size() + overlays.size();
    for (const auto& v : opaque) n += v.size();
    for (const auto& v : seeThrough) n += v.size();
    return n;
}

// One shape is spread over a slot per detail level, so all levels are summed.
size_t RenderList::OpaqueCount(Primitive shape) const {
    size_t n = 0;
    for (int d = 0; d < kMeshDetailCount; ++d)
        n += opaque[static_cast<size_t>(MeshIndex(shape, static_cast<MeshDetail>(d)))].size();
    return n;
}

void RenderList::AddPart(Primitive shape, const Matrix4& m, const Color& c, bool outline,
                         const Color& outlineColor, float outlineWidth, bool seeThrough) {
    if (c.a <= 0.001f) return;
    const Vector3 h = PrimitiveHalfExtents(shape);
    // The length of a matrix column is the scale on that axis, so this is the part's largest side
    // in world units: 2 for a capsule at scale 1.
    const float size = 2 * std::max({glm::length(Vector3(m[0])) * h.x, glm::length(Vector3(m[1])) * h.y,
                                     glm::length(Vector3(m[2])) * h.z});
    const float depth = (view * m[3]).z;
    // With a 60 degree view 800 high, pixelsPerUnit_ is about 693, so a part of size 1 at depth 10
    // measures about 69 and gets Medium. The lower limit on depth avoids dividing by zero or a
    // negative for parts at or behind the camera.
    const float pixels =
        orthographic_ ? size * pixelsPerUnit_ : size * pixelsPerUnit_ / std::max(depth, 1e-3f);
    const int mesh = MeshIndex(shape, DetailForPixels(pixels));
    const auto s = static_cast<size_t>(mesh);
    // Translucent parts need sorting, so they go here even when seeThrough is set; order_ breaks
    // ties in depth.
    if (c.a < 0.999f) {
        transparent.push_back({mesh, {m, c, Vector4(0)}, depth, order_++});
    } else {
        (seeThrough ? this->seeThrough : opaque)[s].push_back({m, c, Vector4(0)});
    }
    // Uses the slot chosen above, so the outline has the same detail as the part it surrounds.
    if (outline && outlineWidth > 0) outlines[s].push_back({m, outlineColor, Vector4(outlineWidth, 0, 0, 0)});
}

// An ellipse under the object, as wide as its footprint and turned with it,
// lighter and smaller the higher the object floats.
void RenderList::AddShadow(const Matrix4& m, const Vector3& lo, const Vector3& hi, float diameter) {
    const Vector3 centre = Vector3(m * Vector4((lo + hi) * 0.5f, 1));
    const float bottom = centre.y - 0.5f * (hi.y - lo.y) * glm::length(Vector3(m[1]));
    // A bottom at height 1 gives a fade of 0.75: the blob shrinks to 0.9 of its size and its alpha
    // drops from 0.4 to 0.3. At or below the floor the fade stays 1.
    const float fade = 1.0f - std::clamp(bottom / kShadowFadeHeight, 0.0f, 1.0f);
    if (fade <= 0.01f) return;
    Vector3 ax(m[0].x, 0, m[0].z), az(m[2].x, 0, m[2].z);
    const float lx = glm::length(ax), lz = glm::length(az);
    // An axis pointing straight up has no direction on the floor, and the divisions by lx and lz
    // below need one.
    if (lx < 1e-5f || lz < 1e-5f) return;
    float sx = (hi.x - lo.x) * lx * 1.15f, sz = (hi.z - lo.z) * lz * 1.15f;
    // A given diameter replaces both footprint sides, but still shrinks with height.
    if (diameter > 0) sx = sz = diameter;
    sx *= 0.6f + 0.4f * fade;
    sz *= 0.6f + 0.4f * fade;
    // A stack casts one blob: a shadow right under one already cast (the lower goods of
    // a pile, gathered first) adds nothing but darkness.
    const float merge = 0.25f * std::min(sx, sz);
    // The first blob gathered wins. For blobs 1 wide, a second within 0.25 of it is dropped.
    for (const InstanceData& other : shadows) {
        const float dx = other.model[3].x - centre.x, dz = other.model[3].z - centre.z;
        if (dx * dx + dz * dz < merge * merge) return;
    }
    Matrix4 s(1.0f);
    // The columns hold full widths, which suits a disc of diameter 1 such as BuildShadowDisc
    // makes.
    s[0] = Vector4(ax / lx * sx, 0);
    s[2] = Vector4(az / lz * sz, 0);
    s[3] = Vector4(centre.x, kShadowLift, centre.z, 1);
    shadows.push_back({s, Color(0.05f, 0.06f, 0.12f, kShadowDarkness * fade), Vector4(0)});
}

void RenderList::Build(const World& world, const Vector2& viewport, const ModelLibrary& library) {
    Clear();
    const Camera* cam = Camera::Main(world);
    hasCamera = cam != nullptr;
    // The lists are already empty here, so a world without a camera yields nothing to draw.
    if (!cam) return;
    // A viewport of zero height would otherwise divide by zero.
    const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
    view = cam->ViewMatrix();
    projection = cam->ProjectionMatrix(aspect);
    cameraPosition = cam->transform().position();
    background = cam->backgroundColor;
    orthographic_ = cam->orthographic;
    // projection[1][1] is 1 / tan(fov / 2) (or 1 / half height): NDC per unit at depth 1.
    pixelsPerUnit_ = projection[1][1] * 0.5f * viewport.y;
    if (const Light* light = Light::Main(world)) {
        lightDirection = light->NormalisedDirection();
        const Color c = light->color;
        lightColor = {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1};
        ambient = light->ambient;
    }

    for (const MeshRenderer* r : MeshRenderer::Enabled(world)) {
        const Model* model = r->ResolvedModel(library);
        if (!model) continue;
        const Matrix4 m = r->MeshMatrix();
        // Only opaque renderers take this path. It bypasses AddPart, so the parts keep full detail
        // and add no outline.
        if (r->overlay && r->overlayColor.a > 0.001f && r->color.a >= 0.999f) {
            for (const ModelPart& p : model->parts)
                overlays.push_back({MeshIndex(p.shape, MeshDetail::Full),
                                    {m * p.local, p.ColorFor(r->color), Vector4(0)},
                                    r->overlay,
                                    r->overlayColor});
        } else {
            for (const ModelPart& p : model->parts)
                AddPart(p.shape, m * p.local, p.ColorFor(r->color), r->outline, r->outlineColor,
                        r->outlineWidth);
        }
        // Measured before the renderer's own scale, so a box squashed thin by `scale` still casts
        // a blob.
        const bool flat = model->boundsMax.y - model->boundsMin.y < 1e-4f;  // floors and decals
        if (r->castShadow && !flat) AddShadow(m, model->boundsMin, model->boundsMax, r->shadowSize);
    }

    for (const CharacterModel* c : CharacterModel::Enabled(world)) {
        rig_.clear();
        BuildCharacterRig(*c, CurrentRigState(*c), rig_);
        const Matrix4& m = c->transform().localToWorldMatrix();
        const float outlineWidth = 0.035f * c->height;
        for (const RigPart& p : rig_)
            AddPart(p.shape, m * p.local, p.color, c->outline, c->outlineColor, outlineWidth, c->seeThrough);
        if (c->castShadow) {
            // Height 1.8 and width 1 give a blob of about 1.12. As the diameter overrides the
            // footprint, the box below only sets the centre and puts the bottom at the character's
            // origin.
            const float d = 0.62f * std::max(0.3f, c->height) * std::max(0.5f, c->width);
            AddShadow(m, Vector3(-0.5f, 0, -0.5f), Vector3(0.5f, 0.1f, 0.5f), d);
        }
    }

    // Far to near; the gather order settles equal depths, so nothing swaps
    // between frames. (std::sort on a total order: stable without a buffer.)
    std::sort(transparent.begin(), transparent.end(), [](const TransparentDraw& a, const TransparentDraw& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    // Hidden and unprojected labels use up a number too, so one label's visibility does not change
    // the numbers of the others.
    uint32_t order = 0;
    for (const WorldLabel* l : WorldLabel::Enabled(world)) {
        if (!l->visible) {
            ++order;
            continue;
        }
        Vector2 screen;
        float depth = 0;
        if (l->Project(*cam, viewport, screen, depth)) labels.push_back({l, screen, depth, order});
        ++order;
    }
    std::sort(labels.begin(), labels.end(), [](const LabelDraw& a, const LabelDraw& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
}

}  // namespace engine
