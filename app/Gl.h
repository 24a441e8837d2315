#pragma once
// The OpenGL functions the renderer uses, loaded through SDL once a context
// exists. Calls read gl::DrawArrays(...) etc. The same names exist in OpenGL
// ES 3.0, so an Android build swaps the header and keeps the list.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <string>

// clang-format off
#define SS_GL_FUNCTIONS(X) \
    X(ActiveTexture) \
    X(AttachShader) \
    X(BindBuffer) \
    X(BindFramebuffer) \
    X(BindRenderbuffer) \
    X(BindTexture) \
    X(BindVertexArray) \
    X(BlendFunc) \
    X(BlendFuncSeparate) \
    X(BlitFramebuffer) \
    X(BufferData) \
    X(BufferSubData) \
    X(CheckFramebufferStatus) \
    X(Clear) \
    X(ClearColor) \
    X(ColorMask) \
    X(CompileShader) \
    X(CreateProgram) \
    X(CreateShader) \
    X(CullFace) \
    X(DeleteBuffers) \
    X(DeleteFramebuffers) \
    X(DeleteProgram) \
    X(DeleteRenderbuffers) \
    X(DeleteShader) \
    X(DeleteTextures) \
    X(DeleteVertexArrays) \
    X(DepthFunc) \
    X(DepthMask) \
    X(Disable) \
    X(DrawElements) \
    X(DrawElementsInstanced) \
    X(Enable) \
    X(EnableVertexAttribArray) \
    X(Finish) \
    X(FramebufferRenderbuffer) \
    X(FrontFace) \
    X(GenBuffers) \
    X(GenFramebuffers) \
    X(GenRenderbuffers) \
    X(GenTextures) \
    X(GenVertexArrays) \
    X(GetError) \
    X(GetIntegerv) \
    X(GetProgramInfoLog) \
    X(GetProgramiv) \
    X(GetShaderInfoLog) \
    X(GetShaderiv) \
    X(GetString) \
    X(GetUniformLocation) \
    X(LinkProgram) \
    X(PixelStorei) \
    X(ReadBuffer) \
    X(ReadPixels) \
    X(RenderbufferStorage) \
    X(RenderbufferStorageMultisample) \
    X(Scissor) \
    X(ShaderSource) \
    X(TexImage2D) \
    X(TexParameteri) \
    X(TexSubImage2D) \
    X(Uniform1f) \
    X(Uniform1i) \
    X(Uniform3f) \
    X(Uniform4f) \
    X(UniformMatrix4fv) \
    X(UseProgram) \
    X(VertexAttribDivisor) \
    X(VertexAttribPointer) \
    X(Viewport)
// clang-format on

namespace gl {

#define SS_GL_DECLARE(name) extern decltype(&::gl##name) name;
SS_GL_FUNCTIONS(SS_GL_DECLARE)
#undef SS_GL_DECLARE

// Loads every function from the current context; false with the missing
// names in `missing` when the driver lacks any.
bool Load(std::string& missing);

}  // namespace gl
