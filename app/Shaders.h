#pragma once
// The renderer's shaders. Their bodies are written in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; the version line and the precision
// qualifiers, the only difference, come from ShaderPrologue.
#include <string>

#include "app/Gl.h"

namespace app {

// "#version 330 core" on a desktop context; "#version 300 es" plus precisions
// on an OpenGL ES one.
const char* ShaderPrologue(bool gles);

// The vertex and instance attributes of the instanced shapes' shaders, put
// between the prologue and each of their vertex bodies.
extern const char* const kInstancedInputs;

// Compiles and links for the context's kind; 0 with the driver's log in
// `error` on failure. `vertexInputs` goes before the vertex body.
GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                    std::string& error, const char* vertexInputs = kInstancedInputs);

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kVertexLitVertex;
extern const char* const kVertexLitFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace app
