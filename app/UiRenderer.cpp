/*
 * Turns Dear ImGui's finished draw data into OpenGL calls through one shader program. Init builds
 * the program and three sets of vertex array, vertex buffer and index buffer; PrepareFonts gives
 * the font atlas a texture. Draw has Upload copy the lists end to end into the next set, then
 * walks the lists again with the same running byte offsets, so both loops must advance alike.
 * These calls need the GL context current, and so does Shutdown, which therefore has to run before
 * that context is destroyed.
 */
#include "app/UiRenderer.h"

#include <cstddef>

#include "app/Shaders.h"

namespace app {

namespace {

// Locations 0 to 2 are the attribute numbers Init enables and Draw points at ImDrawVert's pos, uv
// and col; change them together.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One shader serves text and plain shapes, because ImGui points the UVs of solid shapes at a white
// texel in the font atlas, leaving just the vertex colour.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Grows a buffer of the bound target to hold `bytes`, with room to spare so
// steady play reallocates nothing.
void Reserve(GLenum target, size_t& capacity, size_t bytes) {
    if (bytes <= capacity) return;
    // Half as much again: a request for 1000 bytes allocates 1500, so the next growth comes only
    // past 1500.
    capacity = bytes + bytes / 2;
    // The null pointer allocates storage without contents and drops the old ones, so this has to
    // come before the frame's first BufferSubData.
    gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
}

}  // namespace

UiRenderer::~UiRenderer() {
    Shutdown();
}

bool UiRenderer::Init(bool gles, std::string& error) {
    program_ = BuildProgram("ui", kUiVertex, kUiFragment, gles, error, "");
    if (!program_) return false;
    projection_ = gl::GetUniformLocation(program_, "uProjection");
    sampler_ = gl::GetUniformLocation(program_, "uTexture");
    gl::GenVertexArrays(kBuffers, vertexArrays_);
    gl::GenBuffers(kBuffers, vertexBuffers_);
    gl::GenBuffers(kBuffers, indexBuffers_);
    for (int i = 0; i < kBuffers; ++i) {
        gl::BindVertexArray(vertexArrays_[i]);
        gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffers_[i]);
        // The index buffer binding is stored in the bound vertex array, so binding that array in
        // Upload brings it back; the GL_ARRAY_BUFFER binding is not stored there.
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffers_[i]);
        for (GLuint a = 0; a < 3; ++a) gl::EnableVertexAttribArray(a);
    }
    gl::BindVertexArray(0);
    if (const GLenum e = gl::GetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up the UI drawer";
        // program_ is already set here, so a later Shutdown still frees what was created.
        return false;
    }
    return true;
}

void UiRenderer::Shutdown() {
    // program_ tells whether there is anything to free; a second call, or one without a successful
    // program build, makes no GL calls.
    if (!program_) return;
    gl::DeleteProgram(program_);
    program_ = 0;
    gl::DeleteVertexArrays(kBuffers, vertexArrays_);
    gl::DeleteBuffers(kBuffers, vertexBuffers_);
    gl::DeleteBuffers(kBuffers, indexBuffers_);
    for (int i = 0; i < kBuffers; ++i) {
        vertexArrays_[i] = vertexBuffers_[i] = indexBuffers_[i] = 0;
        // Buffers made by a later Init start without storage. A capacity left over from the old
        // ones would make Reserve skip the allocation that BufferSubData relies on.
        vertexCapacity_[i] = indexCapacity_[i] = 0;
    }
    if (fontTexture_) gl::DeleteTextures(1, &fontTexture_);
    fontTexture_ = 0;
    // The atlas may outlive this object, so it must not keep the name of a deleted texture. The
    // ImGui context may also be gone already, hence the check.
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
}

void UiRenderer::PrepareFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // A rebuilt atlas (Clear, then Build) forgets its texture.
    if (fontTexture_ && atlas.TexID == reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)))
        return;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    // A rebuilt atlas reuses the texture name; TexImage2D below replaces its size and pixels.
    if (!fontTexture_) gl::GenTextures(1, &fontTexture_);
    gl::BindTexture(GL_TEXTURE_2D, fontTexture_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTexture_)));
}

void UiRenderer::Upload(const ImDrawData& data) {
    // Steps 0, 1, 2, 0, so a set is written again only on the third upload after its last one.
    current_ = (current_ + 1) % kBuffers;
    const size_t vertexBytes = static_cast<size_t>(data.TotalVtxCount) * sizeof(ImDrawVert);
    const size_t indexBytes = static_cast<size_t>(data.TotalIdxCount) * sizeof(ImDrawIdx);
    gl::BindVertexArray(vertexArrays_[current_]);
    // Draw's VertexAttribPointer calls read from whichever buffer is bound here, so this binding
    // must last beyond Upload.
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffers_[current_]);
    Reserve(GL_ARRAY_BUFFER, vertexCapacity_[current_], vertexBytes);
    Reserve(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_[current_], indexBytes);
    size_t vertexAt = 0, indexAt = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const size_t vb = static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert);
        const size_t ib = static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx);
        if (vb)
            gl::BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexAt), static_cast<GLsizeiptr>(vb),
                              list.VtxBuffer.Data);
        if (ib)
            gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexAt),
                              static_cast<GLsizeiptr>(ib), list.IdxBuffer.Data);
        vertexAt += vb;
        indexAt += ib;
    }
}

void UiRenderer::Draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
    // Returning before Upload means an empty frame or a zero-sized framebuffer neither advances
    // the buffers nor touches GL state.
    if (!program_ || data.TotalVtxCount == 0 || framebufferWidth <= 0 || framebufferHeight <= 0) return;
    Upload(data);
    gl::Viewport(0, 0, framebufferWidth, framebufferHeight);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where the colour factors would give 0.5.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_SCISSOR_TEST);
    gl::UseProgram(program_);
    // Points (y down from the top-left corner) to clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Stored column by column. For a 540 by 960 display at the origin, x runs from -1 at 0 to 1 at
    // 540, and y from 1 at 0 to -1 at 960.
    const float projection[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    gl::UniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    gl::Uniform1i(sampler_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    const ImVec2 scale = data.FramebufferScale;
    size_t vertexAt = 0, indexAt = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list's indices count from its own first vertex.
        const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
        gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(vertexAt + offsetof(ImDrawVert, pos)));
        gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(vertexAt + offsetof(ImDrawVert, uv)));
        // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
        gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                reinterpret_cast<const void*>(vertexAt + offsetof(ImDrawVert, col)));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, and must not
                // be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - l) * scale.x, y0 = (cmd.ClipRect.y - t) * scale.y;
            const float x1 = (cmd.ClipRect.z - l) * scale.x, y1 = (cmd.ClipRect.w - t) * scale.y;
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            // Scissor boxes count from the bottom edge. At scale 2 in a 1920-pixel-high
            // framebuffer, a clip from y 100 to 300 becomes 200 to 600, so the box starts at 1920
            // - 600 = 1320 and is 400 high.
            gl::Scissor(static_cast<GLint>(x0),
                        static_cast<GLint>(static_cast<float>(framebufferHeight) - y1),
                        static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            gl::BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices, while GL wants bytes from the buffer's start: with 2-byte
            // indices, offset 6 in a list starting at byte 1000 gives 1012.
            gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                             sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(indexAt + static_cast<size_t>(cmd.IdxOffset) *
                                                                         sizeof(ImDrawIdx)));
        }
        vertexAt += static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert);
        indexAt += static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx);
    }
    // Culling and depth testing were switched off above and stay off after this returns.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::BindVertexArray(0);
    gl::UseProgram(0);
}

}  // namespace app
