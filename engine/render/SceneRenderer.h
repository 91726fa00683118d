#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

class Renderer;

// Gathers what a camera sees from the world into a RenderFrame: the active mesh renderers
// (grouped by mesh for instancing, those out of view left out), lines, particles, the sky,
// the sun and the vignette of the active volume.
class SceneRenderer {
public:
    static void BuildFrame(const Camera& camera, RenderFrame& frame);
    // Every enabled camera from low to high depth; without a camera nothing is drawn.
    static void RenderAll(Renderer& renderer);
};

} // namespace engine
