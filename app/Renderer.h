#pragma once
// Draws a RenderList with OpenGL: the built-in shapes' meshes are made once
// and kept on the GPU; every frame uploads one buffer of instances and draws
// each shape's instances in one call. Order: opaque shapes, outline hulls,
// blob shadows, then transparent parts far to near.
#include <memory>
#include <string>
#include <vector>

#include "app/Gl.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderList.h"
#include "engine/render/WritableTexture.h"

namespace app {

class Renderer {
  public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Needs a current GL context; false with the reason in `error`. With
    // `vertexLighting` (a software rasteriser) shapes are lit once a vertex.
    bool Init(bool gles, bool vertexLighting, std::string& error);
    void Shutdown();
    // Clears to the camera's background and draws; the drawable size in pixels.
    void Draw(const engine::RenderList& list, int width, int height);

    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        long triangles = 0;
    };
    const Stats& stats() const { return stats_; }

  private:
    struct Mesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct Range {
        const Mesh* mesh;
        size_t first, count;
    };
    struct Uniforms {
        GLint viewProjection = -1, outline = -1, lightDirection = -1, lightColor = -1, ambient = -1,
              tint = -1;
    };

    // A writable texture on the GPU, and the version of it last sent.
    struct OverlayTexture {
        std::weak_ptr<engine::WritableTexture> source;
        GLuint id = 0;
        uint32_t version = 0;
    };
    struct OverlayRange {
        Range range;
        const engine::OverlayDraw* draw;
    };

    bool MakeMesh(Mesh& m, const engine::MeshData& data);
    void Append(const Mesh& mesh, const std::vector<engine::InstanceData>& items, std::vector<Range>& out);
    void Upload();
    void DrawRange(const Range& r);
    void DrawScene(const engine::RenderList& list);
    void DrawOverlays(const glm::mat4& vp, const engine::RenderList& list);
    // Sends what changed of the texture since the last frame (all of it the first time) and binds it.
    void BindOverlayTexture(const std::shared_ptr<engine::WritableTexture>& texture);
    void ForgetGoneTextures();

    Mesh meshes_[engine::kMeshCount];
    Mesh disc_;
    GLuint meshProgram_ = 0, flatProgram_ = 0, shadowProgram_ = 0, overlayProgram_ = 0;
    Uniforms mesh_, flat_, shadow_, overlay_;
    GLint overlaySampler_ = -1, overlayColor_ = -1;
    std::vector<OverlayTexture> overlayTextures_;
    std::vector<OverlayRange> overlayRanges_;
    // A few instance buffers used in turn: writing this frame's never waits
    // for the draws of the last, and nothing is reallocated in steady play.
    static constexpr int kInstanceBuffers = 3;
    GLuint instanceBuffers_[kInstanceBuffers] = {};
    size_t instanceCapacity_[kInstanceBuffers] = {};
    int currentBuffer_ = 0;
    GLuint instanceBuffer_ = 0;  // the one in use this frame
    // Scratch that keeps its capacity between frames.
    std::vector<engine::InstanceData> instances_;
    std::vector<Range> opaque_, outlines_, seeThrough_, shadows_, transparent_;
    Stats stats_;
};

}  // namespace app
