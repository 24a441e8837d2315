/*
 * Turns a render list into instanced OpenGL draws. Init builds the programs, uniform locations,
 * instance buffers and meshes; after that each Draw gathers the instances of all passes into one
 * array, remembers which slice belongs to which mesh, uploads the array once and lets DrawScene
 * play the slices back pass by pass. The passes share GL state, so their order matters: depth from
 * the opaque shapes and overlays decides what the later ones show. Overlay textures are cached
 * between frames and dropped when their source is gone.
 */
#include "app/Renderer.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "app/Shaders.h"
#include "engine/render/MeshBuilder.h"

namespace app {

using engine::InstanceData;

// 96 bytes are six vec4 of 16 bytes each, read as attributes 2 to 7. A change to the struct must
// be matched in MakeMesh, DrawRange and the vertex shaders.
static_assert(sizeof(InstanceData) == 96, "instance attributes assume a packed 96-byte layout");
static_assert(sizeof(engine::MeshVertex) == 24, "vertex attributes assume position + normal floats");

Renderer::~Renderer() {
    Shutdown();
}

// Records the vertex layout in a vertex array object, so drawing needs only that object and the
// instance pointers. Needs instanceBuffer_ to exist already. Returns false for geometry without
// indices.
bool Renderer::MakeMesh(Mesh& m, const engine::MeshData& data) {
    gl::GenVertexArrays(1, &m.vao);
    gl::GenBuffers(1, &m.vertexBuffer);
    gl::GenBuffers(1, &m.indexBuffer);
    gl::BindVertexArray(m.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.vertices.size() * sizeof(engine::MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                            reinterpret_cast<const void*>(offsetof(engine::MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(engine::MeshVertex),
                            reinterpret_cast<const void*>(offsetof(engine::MeshVertex, normal)));
    // The index buffer binding is stored in the bound vertex array, so this must happen while
    // m.vao is bound.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    // Instance attributes: their buffer and offsets are set per draw.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Divisor 1 advances these six attributes once per instance instead of once per vertex.
    for (GLuint a = 2; a < 8; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
    }
    // Unbound first, so that a later index buffer binding cannot change this mesh.
    gl::BindVertexArray(0);
    return m.indexCount > 0;
}

// Stops at the first failure with the reason in `error`. The programs come before the uniform
// lookups, and the instance buffers before the meshes that refer to them.
bool Renderer::Init(bool gles, bool vertexLighting, std::string& error) {
    meshProgram_ = vertexLighting ? BuildProgram("mesh", kVertexLitVertex, kVertexLitFragment, gles, error)
                                  : BuildProgram("mesh", kMeshVertex, kMeshFragment, gles, error);
    if (!meshProgram_) return false;
    flatProgram_ = BuildProgram("flat", kFlatVertex, kFlatFragment, gles, error);
    if (!flatProgram_) return false;
    shadowProgram_ = BuildProgram("shadow", kShadowVertex, kShadowFragment, gles, error);
    if (!shadowProgram_) return false;
    overlayProgram_ = BuildProgram("overlay", kOverlayVertex, kOverlayFragment, gles, error);
    if (!overlayProgram_) return false;
    overlaySampler_ = gl::GetUniformLocation(overlayProgram_, "uOverlay");
    overlayColor_ = gl::GetUniformLocation(overlayProgram_, "uOverlayColor");
    // One lookup serves all four programs: a uniform that a program lacks gets location -1, which
    // GL ignores when it is set.
    for (auto* u : {&mesh_, &flat_, &shadow_, &overlay_}) {
        const GLuint p = u == &mesh_     ? meshProgram_
                         : u == &flat_   ? flatProgram_
                         : u == &shadow_ ? shadowProgram_
                                         : overlayProgram_;
        u->viewProjection = gl::GetUniformLocation(p, "uViewProjection");
        u->outline = gl::GetUniformLocation(p, "uOutline");
        u->lightDirection = gl::GetUniformLocation(p, "uLightDirection");
        u->lightColor = gl::GetUniformLocation(p, "uLightColor");
        u->ambient = gl::GetUniformLocation(p, "uAmbient");
        u->tint = gl::GetUniformLocation(p, "uTint");
    }
    gl::GenBuffers(kInstanceBuffers, instanceBuffers_);
    instanceBuffer_ = instanceBuffers_[0];
    for (int i = 0; i < engine::kMeshCount; ++i)
        if (!MakeMesh(meshes_[i],
                      engine::BuildPrimitiveMesh(engine::MeshShape(i), engine::MeshDetailOf(i)))) {
            error = std::string("no geometry for ") + engine::PrimitiveName(engine::MeshShape(i));
            return false;
        }
    MakeMesh(disc_, engine::BuildShadowDisc());
    // GL keeps an error flag until it is read, so this one check covers the calls made above.
    if (const GLenum e = gl::GetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Needs the GL context to be current still. May be called again, as the destructor does after an
// explicit call: the first run zeroes instanceBuffers_[0], and the next returns at once.
void Renderer::Shutdown() {
    if (!instanceBuffers_[0]) return;
    for (Mesh* m = meshes_; m != meshes_ + engine::kMeshCount; ++m) {
        gl::DeleteVertexArrays(1, &m->vao);
        gl::DeleteBuffers(1, &m->vertexBuffer);
        gl::DeleteBuffers(1, &m->indexBuffer);
        *m = {};
    }
    gl::DeleteVertexArrays(1, &disc_.vao);
    gl::DeleteBuffers(1, &disc_.vertexBuffer);
    gl::DeleteBuffers(1, &disc_.indexBuffer);
    disc_ = {};
    gl::DeleteBuffers(kInstanceBuffers, instanceBuffers_);
    for (int i = 0; i < kInstanceBuffers; ++i) {
        instanceBuffers_[i] = 0;
        instanceCapacity_[i] = 0;
    }
    instanceBuffer_ = 0;
    gl::DeleteProgram(meshProgram_);
    gl::DeleteProgram(flatProgram_);
    gl::DeleteProgram(shadowProgram_);
    gl::DeleteProgram(overlayProgram_);
    meshProgram_ = flatProgram_ = shadowProgram_ = overlayProgram_ = 0;
    for (OverlayTexture& t : overlayTextures_) gl::DeleteTextures(1, &t.id);
    overlayTextures_.clear();
}

// Adds the items to the shared array and notes their slice. With 10 instances already there, 4
// items become the range first 10, count 4. An empty list adds no range and so costs no draw call.
void Renderer::Append(const Mesh& mesh, const std::vector<InstanceData>& items, std::vector<Range>& out) {
    if (items.empty()) return;
    out.push_back({&mesh, instances_.size(), items.size()});
    instances_.insert(instances_.end(), items.begin(), items.end());
}

// Moves on to the next buffer in the ring and fills it. It must run after all instances are
// gathered and before DrawRange, which reads from instanceBuffer_.
void Renderer::Upload() {
    currentBuffer_ = (currentBuffer_ + 1) % kInstanceBuffers;
    instanceBuffer_ = instanceBuffers_[currentBuffer_];
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances_.size() * sizeof(InstanceData);
    size_t& capacity = instanceCapacity_[currentBuffer_];
    if (bytes > capacity) {
        // The spare half avoids a new allocation for each small increase: 100 instances need 9600
        // bytes and reserve 14400, room for 150. Each buffer in the ring keeps its own capacity
        // and grows on its own.
        capacity = bytes + bytes / 2;  // grows rarely: a busier scene than any before
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Draws one slice with whatever program and state the caller has set. The instance pointers are
// set anew each time because the slice's start is expressed through their byte offsets.
void Renderer::DrawRange(const Range& r) {
    gl::BindVertexArray(r.mesh->vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // For first = 10 the base is 960, so attribute 2 starts at byte 960 and attribute 7 at 960 +
    // 80 = 1040.
    const size_t base = r.first * sizeof(InstanceData);
    for (GLuint i = 0; i < 6; ++i)
        gl::VertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                reinterpret_cast<const void*>(base + 16 * i));
    gl::DrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(r.count));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(r.count);
    stats_.triangles += static_cast<long>(r.mesh->indexCount / 3) * static_cast<long>(r.count);
}

void Renderer::Draw(const engine::RenderList& list, int width, int height) {
    stats_ = {};
    gl::Viewport(0, 0, width, height);
    const engine::Color bg = list.background;
    gl::ClearColor(bg.r, bg.g, bg.b, 1);
    // Clearing obeys the depth mask, so with writes off the old depth values would stay.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera there are no matrices to draw with, so the frame is just the background and
    // the stats stay at zero.
    if (!list.hasCamera) return;

    instances_.clear();
    opaque_.clear();
    outlines_.clear();
    seeThrough_.clear();
    shadows_.clear();
    transparent_.clear();
    overlayRanges_.clear();
    for (int s = 0; s < engine::kMeshCount; ++s)
        Append(meshes_[s], list.opaque[static_cast<size_t>(s)], opaque_);
    for (int s = 0; s < engine::kMeshCount; ++s)
        Append(meshes_[s], list.outlines[static_cast<size_t>(s)], outlines_);
    for (int s = 0; s < engine::kMeshCount; ++s)
        Append(meshes_[s], list.seeThrough[static_cast<size_t>(s)], seeThrough_);
    Append(disc_, list.shadows, shadows_);
    // Each overlay gets a range of its own, since its texture and colour are set between draws.
    // The stored pointer refers into `list`, so these ranges are valid only during this Draw.
    for (const engine::OverlayDraw& o : list.overlays) {
        overlayRanges_.push_back({{&meshes_[o.mesh], instances_.size(), 1}, &o});
        instances_.push_back(o.data);
    }
    // Transparent parts keep their far-to-near order; neighbours of one shape share a call.
    for (const engine::TransparentDraw& t : list.transparent) {
        const Mesh* mesh = &meshes_[t.mesh];
        // Only the last range may grow, which keeps the order intact: the shapes A A B A become
        // three calls of 2, 1 and 1 instances.
        if (!transparent_.empty() && transparent_.back().mesh == mesh) {
            ++transparent_.back().count;
        } else {
            transparent_.push_back({mesh, instances_.size(), 1});
        }
        instances_.push_back(t.data);
    }
    Upload();
    DrawScene(list);
}

// Sets all the state it relies on, then puts back depth writes, blending, culling, winding and
// bindings at the end, so code that draws afterwards does not inherit them.
void Renderer::DrawScene(const engine::RenderList& list) {
    const glm::mat4 vp = list.projection * list.view;
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    // The view is left-handed, so outward faces turn clockwise on screen.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::Disable(GL_BLEND);

    gl::UseProgram(meshProgram_);
    // Uniform values stay with their program, so the see-through and transparent passes below can
    // return to meshProgram_ without setting these again.
    gl::UniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    gl::Uniform3f(mesh_.lightDirection, list.lightDirection.x, list.lightDirection.y, list.lightDirection.z);
    gl::Uniform3f(mesh_.lightColor, list.lightColor.r, list.lightColor.g, list.lightColor.b);
    gl::Uniform3f(mesh_.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
    for (const Range& r : opaque_) DrawRange(r);
    // Drawn before the see-through pass, so overlays count as part of the scene that can hide a
    // character.
    if (!overlayRanges_.empty()) DrawOverlays(vp, list);
    ForgetGoneTextures();

    // See-through characters: where the scene drawn so far stands in front, a flat
    // silhouette (only those few pixels cost anything); then the character itself.
    if (!seeThrough_.empty()) {
        const engine::Color t = list.seeThroughColor;
        gl::Enable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
        // gives 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.75.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
        // The reversed test passes only fragments farther away than the stored depth, that is, the
        // hidden ones. Depth writes are off so that the silhouette leaves the scene's depth as it
        // was for the normal draw that follows.
        gl::DepthFunc(GL_GREATER);
        gl::UseProgram(flatProgram_);
        gl::UniformMatrix4fv(flat_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
        gl::Uniform1f(flat_.outline, 0);
        gl::Uniform4f(flat_.tint, t.r, t.g, t.b, t.a);
        for (const Range& r : seeThrough_) DrawRange(r);
        gl::UseProgram(meshProgram_);
        gl::DepthFunc(GL_LEQUAL);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
        for (const Range& r : seeThrough_) DrawRange(r);
    }

    // Outlines: the back faces of a slightly inflated hull show as a rim.
    if (!outlines_.empty()) {
        gl::CullFace(GL_FRONT);
        gl::UseProgram(flatProgram_);
        gl::UniformMatrix4fv(flat_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
        // The silhouettes use the same program with outline 0, so both passes must set outline and
        // tint themselves.
        gl::Uniform1f(flat_.outline, 1);
        gl::Uniform4f(flat_.tint, 0, 0, 0, 0);
        for (const Range& r : outlines_) DrawRange(r);
        gl::CullFace(GL_BACK);
    }

    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Shadows and transparent parts are still tested against the solid scene but write no depth,
    // so a nearer one cannot cut away what is blended after it.
    gl::DepthMask(GL_FALSE);
    if (!shadows_.empty()) {
        gl::UseProgram(shadowProgram_);
        gl::UniformMatrix4fv(shadow_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
        for (const Range& r : shadows_) DrawRange(r);
    }
    if (!transparent_.empty()) {
        gl::UseProgram(meshProgram_);
        for (const Range& r : transparent_) DrawRange(r);
    }
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::FrontFace(GL_CCW);
    gl::BindVertexArray(0);
    gl::UseProgram(0);
}

// Draws each overlay with its own texture and colour, and leaves meshProgram_ in use for the
// caller.
void Renderer::DrawOverlays(const glm::mat4& vp, const engine::RenderList& list) {
    gl::UseProgram(overlayProgram_);
    gl::UniformMatrix4fv(overlay_.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    gl::Uniform3f(overlay_.lightDirection, list.lightDirection.x, list.lightDirection.y,
                  list.lightDirection.z);
    gl::Uniform3f(overlay_.lightColor, list.lightColor.r, list.lightColor.g, list.lightColor.b);
    gl::Uniform3f(overlay_.ambient, list.ambient.r, list.ambient.g, list.ambient.b);
    // The sampler is given the texture unit's index, 0, which matches GL_TEXTURE0 below.
    gl::Uniform1i(overlaySampler_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    for (const OverlayRange& o : overlayRanges_) {
        BindOverlayTexture(o.draw->texture);
        const engine::Color& c = o.draw->overlayColor;
        gl::Uniform4f(overlayColor_, c.r, c.g, c.b, c.a);
        DrawRange(o.range);
    }
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::UseProgram(meshProgram_);
}

// Finds the GPU copy by its source object, creating it on first use, and leaves it bound for the
// draw that follows. The cache holds weak pointers, so it does not keep a texture alive.
void Renderer::BindOverlayTexture(const std::shared_ptr<engine::WritableTexture>& texture) {
    OverlayTexture* held = nullptr;
    for (OverlayTexture& t : overlayTextures_)
        if (t.source.lock() == texture) held = &t;
    const engine::WritableTexture& tex = *texture;
    if (!held) {
        OverlayTexture fresh;
        fresh.source = texture;
        gl::GenTextures(1, &fresh.id);
        gl::BindTexture(GL_TEXTURE_2D, fresh.id);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       tex.pixels().data());
        fresh.version = tex.version();
        // The full upload already contains every change so far; taking the rectangle keeps them
        // from being sent again with the next edit.
        texture->TakeDirtyRect();
        overlayTextures_.push_back(fresh);
        return;
    }
    gl::BindTexture(GL_TEXTURE_2D, held->id);
    if (held->version == tex.version()) return;
    // Only the block that changed goes over: a brush touches a few hundred pixels a frame.
    const engine::PixelRect r = texture->TakeDirtyRect();
    held->version = tex.version();
    if (r.Empty()) return;
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // These settings let GL read a block straight out of the full image. With width 256 and a
    // block at x 10, y 20, reading starts at pixel 20 * 256 + 10 = 5130 and steps 256 pixels per
    // row.
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, tex.width());
    gl::PixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    gl::PixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      tex.pixels().data());
    // The unpack settings are global GL state; left in place, they would shift the next full
    // upload.
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl::PixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    gl::PixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

void Renderer::ForgetGoneTextures() {
    // Walks backwards so that erasing an entry moves only those already checked.
    for (size_t i = overlayTextures_.size(); i-- > 0;) {
        if (!overlayTextures_[i].source.expired()) continue;
        gl::DeleteTextures(1, &overlayTextures_[i].id);
        overlayTextures_.erase(overlayTextures_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace app
