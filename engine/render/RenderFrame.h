#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkyGradient.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Everything one camera draws in a frame, gathered from the world: the back ends only read it.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};
};

// Every copy of one mesh, drawn in one instanced call.
struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    bool transparent = false;
    bool mirrored = false; // copies scaled inside out: their faces wind the other way
    bool tintOnce = false; // see-through copies that tint each pixel once between them
    std::vector<MeshInstance> instances;
};

struct LineVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

// Triangles of one line renderer in RenderFrame::lineVertices.
struct LineBatch {
    size_t first = 0, count = 0;
    glm::vec4 textureST{1, 1, 0, 0};
    Material::Pattern pattern = Material::Pattern::None;
    Material::BlendMode blend = Material::BlendMode::Transparent;
};

struct Billboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
    float rotation = 0.0f;
};

// Billboards of one blend mode in RenderFrame::billboards, far ones first.
struct BillboardBatch {
    size_t first = 0, count = 0;
    bool additive = false;
};

struct RenderFrame {
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 cameraPosition{0.0f}, cameraForward{0, 0, 1}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
    bool orthographic = false;
    glm::ivec4 viewport{0, 0, 1, 1}; // x, y, width, height in pixels
    Camera::ClearFlags clear = Camera::ClearFlags::Skybox;
    Color background = Color::Black();
    SkyGradient::Colors sky;
    glm::vec3 sunDirection{0, -1, 0};
    Color sunColor = Color::White();
    Color ambientSky = Color::Gray(), ambientGround = Color::Gray();
    std::vector<MeshBatch> batches;
    std::vector<LineVertex> lineVertices;
    std::vector<LineBatch> lines;
    std::vector<Billboard> billboards;
    std::vector<BillboardBatch> billboardBatches;
    float vignetteIntensity = 0.0f;
    float vignetteSmoothness = 0.35f;
    Color vignetteColor = Color::Black();

    size_t InstanceCount() const {
        size_t n = 0;
        for (const auto& b : batches) n += b.instances.size();
        return n;
    }
};

} // namespace engine
