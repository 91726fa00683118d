#pragma once

#include "engine/Renderer.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <unordered_map>

namespace engine {

// OpenGL 3.3 core back end; needs a current context. Meshes are drawn instanced with flat
// shading (one sun, soft ambient from sky and ground), then lines and see-through things,
// then particles and the vignette over the picture.
class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    bool IsNull() const override { return false; }
    void BeginFrame(int width, int height) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void DrawFrame(const RenderFrame& frame) override;
    // Draw calls issued for the last frame (every camera), counted where they are made.
    int LastDrawCalls() const { return _lastDrawCalls; }
    // Shader programs compiled so far: those the frames drew with, and after the first frame
    // one more of the rest each frame.
    int ProgramsBuilt() const;

    // A texture of one channel of coverage (the UI's font atlas), sampled as white with the
    // coverage as alpha: the picture of a full-colour upload from a quarter of the bytes.
    // Needs a current context; the texture is the caller's to delete.
    static unsigned UploadCoverageTexture(const uint8_t* coverage, int width, int height);
    static void DeleteTexture(unsigned texture);
    // Fills the whole screen with one colour, whatever is drawn there; needs a current context.
    static void ClearColor(const glm::vec4& color);

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct Programs;
    void EnsureReady();
    GpuMesh& MeshFor(const class Mesh& mesh);

    int _width = 0;
    int _height = 0;
    int _drawCalls = 0, _lastDrawCalls = 0;
    bool _ready = false;
    bool _firstFrameEnded = false;
    bool _allBuilt = false;
    std::unique_ptr<Programs> _programs;
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    unsigned _instanceVbo = 0;
    unsigned _lineVao = 0, _lineVbo = 0;
    unsigned _particleVao = 0, _particleQuad = 0, _particleInstances = 0;
    unsigned _emptyVao = 0;
};

} // namespace engine
