#pragma once

#include "engine/Renderer.h"

namespace engine {

// OpenGL 3.3 core back end; needs a current context.
class GlRenderer : public Renderer {
public:
    GlRenderer();
    bool IsNull() const override { return false; }
    void BeginFrame(int width, int height) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

private:
    int _width = 0;
    int _height = 0;
};

} // namespace engine
