#pragma once

#include "engine/GlRenderer.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A real 540x960 window whose OpenGL renderer is the current one, for tests that draw and
// read the pixels back. Open gives null and the reason when there is no display or no
// context, so the test can skip.
class DrawingWindow {
public:
    static std::unique_ptr<DrawingWindow> Open(const std::string& title, std::string& whyNot) {
        if (!engine::Window::DisplayAvailable()) {
            whyNot = "no display";
            return nullptr;
        }
        try {
            return std::unique_ptr<DrawingWindow>(new DrawingWindow(title));
        } catch (const engine::WindowError& e) {
            whyNot = e.what();
            return nullptr;
        }
    }
    ~DrawingWindow() {
        if (engine::Renderer::Current() == &_renderer) engine::Renderer::SetCurrent(nullptr);
    }
    DrawingWindow(const DrawingWindow&) = delete;
    DrawingWindow& operator=(const DrawingWindow&) = delete;

    engine::Window& Window() { return _window; }
    engine::GlRenderer& Renderer() { return _renderer; }

    // Reads the frame just drawn into `pixels` (rows from the top), shows it and keeps it as
    // `file` in the build folder for a look.
    bool Keep(const std::string& file, std::vector<uint8_t>& pixels, int& width, int& height) {
        if (!_renderer.ReadPixels(pixels, width, height)) return false;
        _window.Swap();
        return engine::Image::WritePng(std::string(VARNOK_BINARY_DIR) + "/" + file, pixels, width, height);
    }

private:
    explicit DrawingWindow(const std::string& title) : _window(540, 960, title) {
        engine::Screen::Set(_window.DrawableWidth(), _window.DrawableHeight());
        engine::Renderer::SetCurrent(&_renderer);
    }

    engine::Window _window;    // first: the renderer needs its context
    engine::GlRenderer _renderer;
};

} // namespace testsupport
