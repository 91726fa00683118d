#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RenderFrame;

// Draws a frame. The OpenGL back end draws into the window; the null back end draws nothing.
// The host calls BeginFrame, RenderWorld (the 3D world through every camera), then the
// overlays (the UI), then EndFrame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual bool IsNull() const = 0;
    virtual void BeginFrame(int width, int height) = 0;
    virtual void EndFrame() = 0;
    // The last drawn frame as RGBA rows, top row first; false when there is none.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    // One camera's view into the frame that BeginFrame started.
    virtual void DrawFrame(const RenderFrame& frame) = 0;
    // Whether RenderWorld gathers the world for this back end at all.
    virtual bool WantsFrames() const { return true; }

    void RenderWorld();
    // The last drawn frame as a PNG file; false when there is no frame or no file.
    bool WriteScreenshot(const std::string& path);

    // The renderer the host drew with; null in tests and headless runs.
    static Renderer* Current() { return _current; }
    static void SetCurrent(Renderer* r) { _current = r; }

private:
    static inline Renderer* _current = nullptr;
};

// Draws nothing. It can still gather the world each frame (for tests that count what would
// be drawn); by default it skips that work.
class NullRenderer : public Renderer {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int, int) override {}
    void EndFrame() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void DrawFrame(const RenderFrame& frame) override;
    bool WantsFrames() const override { return _collect; }
    void SetCollectFrames(bool collect) { _collect = collect; }

    int FramesDrawn() const { return _framesDrawn; }
    size_t LastInstanceCount() const { return _lastInstances; }
    size_t LastBatchCount() const { return _lastBatches; }
    size_t LastBillboardCount() const { return _lastBillboards; }
    size_t LastLineCount() const { return _lastLines; }

private:
    bool _collect = false;
    int _framesDrawn = 0;
    size_t _lastInstances = 0, _lastBatches = 0, _lastBillboards = 0, _lastLines = 0;
};

} // namespace engine
