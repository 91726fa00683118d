#include "engine/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// A copy's colour and glow are the same at each of its vertices, so they are passed flat: the
// software driver then sets up and interpolates only the position across each triangle.
// Bright emission keeps its hue instead of washing out to white.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
noperspective out vec3 vWorld;
flat out vec4 vColor;
flat out vec3 vGlow;
void main() {
    vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vColor = iColor;
    float peak = max(max(iEmission.r, iEmission.g), iEmission.b);
    vGlow = peak > 1.0 ? iEmission.rgb / peak : iEmission.rgb;
    gl_Position = uViewProj * w;
})";

// Flat shading: the face normal comes from the screen-space change of the position, turned
// towards the viewer. The position serves only that and the side of the face the eye is on, for
// which any point of the face's plane will do, so it is interpolated without the perspective
// divide; only the side is asked, so the way to the eye needs no normalising.
const char* kMeshFs = R"(#version 330 core
noperspective in vec3 vWorld;
flat in vec4 vColor;
flat in vec3 vGlow;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform int uOrtho;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = uOrtho == 1 ? -uCameraForward : uCameraPos - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, -uSunDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 lit = vColor.rgb * (ambient + uSunColor * diffuse);
    fragColor = vec4(min(lit + vGlow, vec3(1.0)), vColor.a);
})";

const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec4 vColor;
out vec2 vUv;
out float vAcross;
void main() {
    vColor = aColor;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vAcross = aUv.y;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// The built-in textures are drawn from the texture coordinates; edges are softened.
const char* kLineFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in float vAcross;
uniform int uPattern;
out vec4 fragColor;
void main() {
    float shade = 1.0;
    float alpha = 1.0;
    if (uPattern == 1) {
        shade = fract(vUv.x) < 0.5 ? 1.0 : 0.6;
    } else if (uPattern == 2) {
        float chevron = fract(vUv.x + abs(vAcross - 0.5));
        shade = chevron < 0.5 ? 1.0 : 0.55;
    } else if (uPattern == 3) {
        vec2 cell = vec2(fract(vUv.x) - 0.5, vAcross - 0.5);
        alpha = smoothstep(0.36, 0.28, length(cell));
    }
    float edge = smoothstep(0.0, 0.12, vAcross) * smoothstep(1.0, 0.88, vAcross);
    fragColor = vec4(vColor.rgb * shade, vColor.a * alpha * edge);
})";

const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iRotation;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    float c = cos(iRotation), s = sin(iRotation);
    vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * iPosSize.w;
    vec3 world = iPosSize.xyz + uRight * r.x + uUp * r.y;
    vColor = iColor;
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(world, 1.0);
})";

const char* kParticleFs = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float d = length(vCorner) * 2.0;
    float a = smoothstep(1.0, 0.45, d);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
})";

// One triangle over the whole viewport.
const char* kFullscreenVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
})";

// The sky by view direction for a perspective view; by height on the screen for an
// orthographic one, whose rays all point the same way. A perspective view's ray from the near
// to the far plane changes linearly across the screen, so it is found at the three corners and
// only normalised for each pixel. It lies on the far plane and is drawn after the solid meshes,
// so only the pixels that they leave open are shaded.
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec2 vUv;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFs = R"(#version 330 core
in vec2 vUv;
in vec3 vRay;
uniform int uOrtho;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float h = uOrtho == 1 ? vUv.y * 1.6 - 0.6 : normalize(vRay).y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, pow(min(h, 1.0), 0.6)) : mix(uHorizon, uBottom, pow(min(-h, 1.0), 0.5));
    fragColor = vec4(c, 1.0);
})";

const char* kVignetteFs = R"(#version 330 core
in vec2 vUv;
uniform float uIntensity;
uniform float uSmoothness;
uniform vec3 uColor;
out vec4 fragColor;
void main() {
    vec2 d = abs(vUv - 0.5) * uIntensity * 3.0;
    float keep = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), max(uSmoothness * 5.0, 0.01));
    fragColor = vec4(uColor, 1.0 - keep);
})";

template <class Query, class Log>
void Check(GLuint object, GLenum status, Query query, Log log, const char* what) {
    GLint ok = 0;
    query(object, status, &ok);
    if (ok) return;
    char text[2048] = {};
    log(object, sizeof(text) - 1, nullptr, text);
    throw std::runtime_error(std::string(what) + text);
}

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    Check(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "A shader did not compile: ");
    return s;
}

struct Program {
    const char* vs = nullptr;
    const char* fs = nullptr;
    GLuint id = 0;
    // Locations by name, each looked up in the driver once: names are the literals below.
    mutable std::vector<std::pair<const char*, GLint>> locations;
    Program(const char* vertex, const char* fragment) : vs(vertex), fs(fragment) {}
    // Compiled when a frame first draws with it: compiling is most of a software driver's
    // start-up, and the first screen needs few of the programs.
    void Use() {
        if (!id) Build();
        glUseProgram(id);
    }
    void Build() {
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        glDeleteShader(v);
        glDeleteShader(f);
        Check(id, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "A shader program did not link: ");
    }
    GLint U(const char* name) const {
        for (const auto& [n, at] : locations) {
            if (n == name) return at;
        }
        locations.emplace_back(name, glGetUniformLocation(id, name));
        return locations.back().second;
    }
};

void SetVec3(GLint loc, const glm::vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }
void SetColor3(GLint loc, const Color& c) { glUniform3f(loc, c.r, c.g, c.b); }

} // namespace

struct GlRenderer::Programs {
    Program mesh{kMeshVs, kMeshFs}, line{kLineVs, kLineFs}, particle{kParticleVs, kParticleFs}, sky{kSkyVs, kSkyFs},
        vignette{kFullscreenVs, kVignetteFs};
    // In the order a battle's first frame needs them.
    Program* const all[5] = {&mesh, &sky, &line, &particle, &vignette};
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The context may already be gone when the host shuts down; GL objects go with it.
}

void GlRenderer::EnsureReady() {
    if (_ready) return;
    _programs = std::make_unique<Programs>();

    glGenBuffers(1, &_instanceVbo);
    glGenVertexArrays(1, &_emptyVao);

    glGenVertexArrays(1, &_lineVao);
    glGenBuffers(1, &_lineVbo);
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineVbo);
    const GLsizei ls = sizeof(LineVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ls, reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ls, reinterpret_cast<void*>(offsetof(LineVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, ls, reinterpret_cast<void*>(offsetof(LineVertex, uv)));

    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleQuad);
    glGenBuffers(1, &_particleInstances);
    glBindVertexArray(_particleVao);
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, _particleQuad);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
    const GLsizei bs = sizeof(Billboard);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(offsetof(Billboard, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(offsetof(Billboard, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, bs, reinterpret_cast<void*>(offsetof(Billboard, rotation)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
    _ready = true;
}

static_assert(offsetof(Billboard, size) == offsetof(Billboard, position) + 3 * sizeof(float),
              "the particle shader reads position and size as one vec4");

GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
    auto it = _meshes.find(mesh.Id());
    if (it != _meshes.end()) return it->second;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Positions().size() * sizeof(glm::vec3)), mesh.Positions().data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                 GL_STATIC_DRAW);
    // Per-copy data comes from the shared instance buffer, refilled before each draw.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const GLsizei is = sizeof(MeshInstance);
    for (int col = 0; col < 4; ++col) {
        glEnableVertexAttribArray(static_cast<GLuint>(2 + col));
        glVertexAttribPointer(static_cast<GLuint>(2 + col), 4, GL_FLOAT, GL_FALSE, is,
                              reinterpret_cast<void*>(offsetof(MeshInstance, model) + sizeof(glm::vec4) * static_cast<size_t>(col)));
        glVertexAttribDivisor(static_cast<GLuint>(2 + col), 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, is, reinterpret_cast<void*>(offsetof(MeshInstance, emission)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.Indices().size());
    return _meshes.emplace(mesh.Id(), g).first->second;
}

void GlRenderer::BeginFrame(int width, int height) {
    _lastDrawCalls = _drawCalls;
    _drawCalls = 0;
    _width = width;
    _height = height;
    glViewport(0, 0, width, height);
    glClearColor(0.36f, 0.62f, 0.86f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::DrawFrame(const RenderFrame& f) {
    EnsureReady();
    Programs& p = *_programs;
    const glm::mat4 viewProj = f.projection * f.view;
    glViewport(f.viewport.x, f.viewport.y, f.viewport.z, f.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(f.viewport.x, f.viewport.y, f.viewport.z, f.viewport.w);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    switch (f.clear) {
    case Camera::ClearFlags::SolidColor:
        glClearColor(f.background.r, f.background.g, f.background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case Camera::ClearFlags::Skybox: // the sky comes after the solid meshes
    // The stencil marks what the tint-once copies have tinted; depth and stencil are one buffer,
    // cleared together in one pass.
    case Camera::ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case Camera::ClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    // A frame without meshes (a screen of UI over the sky) needs no mesh program.
    if (!f.batches.empty()) {
        p.mesh.Use();
        glUniformMatrix4fv(p.mesh.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        SetVec3(p.mesh.U("uSunDir"), glm::normalize(f.sunDirection));
        SetColor3(p.mesh.U("uSunColor"), f.sunColor);
        SetColor3(p.mesh.U("uAmbientSky"), f.ambientSky);
        SetColor3(p.mesh.U("uAmbientGround"), f.ambientGround);
        SetVec3(p.mesh.U("uCameraPos"), f.cameraPosition);
        SetVec3(p.mesh.U("uCameraForward"), f.cameraForward);
        glUniform1i(p.mesh.U("uOrtho"), f.orthographic ? 1 : 0);
    }
    // Solid meshes hide their back faces. Meshes wind counter-clockwise seen from outside;
    // the view flips depth, so on screen their fronts turn clockwise (mirrored copies not).
    auto drawBatch = [&](const MeshBatch& b) {
        if (b.instances.empty() || !b.mesh) return;
        GpuMesh& g = MeshFor(*b.mesh);
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(MeshInstance)), b.instances.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(g.vao);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instances.size()));
        ++_drawCalls;
    };
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const auto& b : f.batches) {
        if (!b.transparent) drawBatch(b);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);

    if (f.clear == Camera::ClearFlags::Skybox) {
        p.sky.Use();
        glUniformMatrix4fv(p.sky.U("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
        glUniform1i(p.sky.U("uOrtho"), f.orthographic ? 1 : 0);
        SetColor3(p.sky.U("uTop"), f.sky.top);
        SetColor3(p.sky.U("uHorizon"), f.sky.horizon);
        SetColor3(p.sky.U("uBottom"), f.sky.bottom);
        glBindVertexArray(_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_drawCalls;
    }

    glEnable(GL_BLEND);
    if (!f.lines.empty()) {
        p.line.Use();
        glUniformMatrix4fv(p.line.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(_lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, _lineVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.lineVertices.size() * sizeof(LineVertex)), f.lineVertices.data(),
                     GL_STREAM_DRAW);
        const GLint st = p.line.U("uTexST"), pattern = p.line.U("uPattern");
        for (const auto& l : f.lines) {
            if (l.blend == Material::BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glUniform4f(st, l.textureST.x, l.textureST.y, l.textureST.z, l.textureST.w);
            glUniform1i(pattern, static_cast<int>(l.pattern));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(l.first), static_cast<GLsizei>(l.count));
            ++_drawCalls;
        }
    }

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!f.batches.empty()) p.mesh.Use();
    // A pixel that a tint-once copy has tinted is marked, and no such copy tints it again.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (const auto& b : f.batches) {
        if (!b.transparent) continue;
        if (b.tintOnce) glEnable(GL_STENCIL_TEST);
        drawBatch(b);
        if (b.tintOnce) glDisable(GL_STENCIL_TEST);
    }

    if (!f.billboardBatches.empty()) {
        p.particle.Use();
        glUniformMatrix4fv(p.particle.U("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        SetVec3(p.particle.U("uRight"), f.cameraRight);
        SetVec3(p.particle.U("uUp"), f.cameraUp);
        glBindVertexArray(_particleVao);
        for (const auto& b : f.billboardBatches) {
            glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.count * sizeof(Billboard)), f.billboards.data() + b.first,
                         GL_STREAM_DRAW);
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(b.count));
            ++_drawCalls;
        }
    }

    if (f.vignetteIntensity > 0.0f) {
        glDisable(GL_DEPTH_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        p.vignette.Use();
        glUniform1f(p.vignette.U("uIntensity"), f.vignetteIntensity);
        glUniform1f(p.vignette.U("uSmoothness"), f.vignetteSmoothness);
        SetColor3(p.vignette.U("uColor"), f.vignetteColor);
        glBindVertexArray(_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_drawCalls;
    }

    // Leave the state as the overlays expect it.
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    glViewport(0, 0, _width, _height);
}

// No wait for the GPU here: the swap (or a read of the pixels) orders what needs ordering, and
// the frame's drawing overlaps the next frame's update. The first frame compiles only the
// programs it draws with; each later one compiles one of the rest, so that the frame that first
// draws with them (the battle's) finds them ready instead of compiling them all at once.
void GlRenderer::EndFrame() {
    if (!_firstFrameEnded) {
        _firstFrameEnded = true;
        return;
    }
    if (_allBuilt) return;
    EnsureReady();
    for (Program* p : _programs->all) {
        if (p->id) continue;
        try {
            p->Build();
        } catch (const std::exception&) {
            // The frame that draws with it tells what is wrong.
            _allBuilt = true;
        }
        return;
    }
    _allBuilt = true;
}

int GlRenderer::ProgramsBuilt() const {
    int built = 0;
    if (_programs) {
        for (const Program* p : _programs->all) built += p->id != 0;
    }
    return built;
}

unsigned GlRenderer::UploadCoverageTexture(const uint8_t* coverage, int width, int height) {
    GLint lastTexture = 0, lastAlignment = 4, lastRowLength = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &lastRowLength);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint whiteWithCoverage[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
    // Rows of one byte a texel need not start on four-byte boundaries.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, lastRowLength);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    return texture;
}

void GlRenderer::DeleteTexture(unsigned texture) {
    if (texture) glDeleteTextures(1, &texture);
}

void GlRenderer::ClearColor(const glm::vec4& color) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (_width <= 0 || _height <= 0) return false;
    width = _width;
    height = _height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom up.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
    }
    return true;
}

} // namespace engine
