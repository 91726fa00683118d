#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Draws a frame. The OpenGL back end draws into the window; the null back end draws nothing.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual bool IsNull() const = 0;
    virtual void BeginFrame(int width, int height) = 0;
    virtual void EndFrame() = 0;
    // The last drawn frame as RGBA rows, top row first; false when there is none.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

    // The renderer the host drew with; null in tests and headless runs.
    static Renderer* Current() { return _current; }
    static void SetCurrent(Renderer* r) { _current = r; }

private:
    static inline Renderer* _current = nullptr;
};

class NullRenderer : public Renderer {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int, int) override {}
    void EndFrame() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

} // namespace engine
