#include "app/Shaders.h"

#include <vector>

namespace app {

const char* ShaderPrologue(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

namespace {

GLuint Compile(GLenum type, const char* name, const char* inputs, const char* body, bool gles,
               std::string& error) {
    const GLuint s = gl::CreateShader(type);
    const char* parts[3] = {ShaderPrologue(gles), inputs, body};
    gl::ShaderSource(s, 3, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        gl::GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + log.data();
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                    std::string& error, const char* vertexInputs) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexInputs, vertexBody, gles, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, "", fragmentBody, gles, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return 0;
    }
    const GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    gl::LinkProgram(p);
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string(name) + " program does not link: " + log;
        gl::DeleteProgram(p);
        return 0;
    }
    return p;
}

// What every instanced shape reads: the mesh's vertex, and per instance the
// model matrix in four columns, a colour and parameters (x: how far the
// outline hull pushes out, in world units). Attributes a shader leaves unread
// cost nothing.
const char* const kInstancedInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iParams;
)";

const char* const kMeshVertex = R"(
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    // Scaled boxes keep lighting right with the inverse transpose.
    vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
    vColor = iColor;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// One directional light and a sky/ground ambient: faces towards the sky are a
// touch brighter than faces towards the floor, which reads as soft bounce light.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.88 + 0.12 * n.y;
    fragColor = vec4(vColor.rgb * (uAmbient * sky + uLightColor * diffuse), vColor.a);
}
)";

// The same light worked out once a vertex instead of once a pixel, for a
// software rasteriser, where every pixel's shading is CPU time: the shapes are
// low and mostly flat-faced, so the picture barely changes.
const char* const kVertexLitVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.88 + 0.12 * n.y;
    vColor = vec4(iColor.rgb * (uAmbient * sky + uLightColor * diffuse), iColor.a);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* const kVertexLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Unlit passes, one flat colour a pixel and no lighting to pay for (a software
// rasteriser shades every rim and silhouette pixel on the CPU): outline hulls
// pushed out along their normals in the instance colour, and the silhouette of
// a hidden character, where a tint with any opacity replaces the colour.
const char* const kFlatVertex = R"(
uniform mat4 uViewProjection;
uniform float uOutline;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    if (uOutline > 0.0) {
        vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
        world.xyz += n * (iParams.x * uOutline);
    }
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kFlatFragment = R"(
in vec4 vColor;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
    fragColor = uTint.a > 0.0 ? uTint : vColor;
}
)";

// The mesh shader for a part that wears a writable texture (dirt on a floor):
// the texture's red channel is how much of the tint shows, scaled by its alpha.
// Texture coordinates are the model's own x and z, so the unit plane maps 0..1.
const char* const kOverlayVertex = R"(
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
    vColor = iColor;
    vUv = aPosition.xz + vec2(0.5);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* const kOverlayFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uOverlay;
uniform vec4 uOverlayColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.88 + 0.12 * n.y;
    float amount = texture(uOverlay, vUv).r * uOverlayColor.a;
    vec3 base = mix(vColor.rgb, uOverlayColor.rgb, clamp(amount, 0.0, 1.0));
    fragColor = vec4(base * (uAmbient * sky + uLightColor * diffuse), 1.0);
}
)";

// A disc on the floor whose normal.x carries the distance from its centre.
const char* const kShadowVertex = R"(
uniform mat4 uViewProjection;
out float vRadius;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vRadius = aNormal.x;
    vColor = iColor;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(
in float vRadius;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, vRadius));
    fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace app
