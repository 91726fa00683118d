/*
 * Gathers the world only for back ends that want it, and lets the null one count instead of draw.
 */
#include "engine/Renderer.h"

#include "engine/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

void Renderer::RenderWorld() {
    if (WantsFrames()) SceneRenderer::RenderAll(*this);
}

bool Renderer::WriteScreenshot(const std::string& path) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    return ReadPixels(pixels, w, h) && Image::WritePng(path, pixels, w, h);
}

void NullRenderer::DrawFrame(const RenderFrame& frame) {
    // Each camera's view counts as a frame here, and the sizes are those of the latest view.
    ++_framesDrawn;
    _lastInstances = frame.InstanceCount();
    _lastBatches = frame.batches.size();
    _lastBillboards = frame.billboards.size();
    _lastLines = frame.lines.size();
}

} // namespace engine
