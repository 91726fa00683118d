#pragma once

#include "engine/Event.h"
#include "engine/ui/UIFonts.h"
#include "engine/ui/UIPainter.h"

#include <future>
#include <optional>
#include <vector>

struct ImGuiContext;
struct ImDrawData;

namespace engine {
class Window;
}

namespace engine::ui {
class Canvas;
class ContentSizeFitter;
class LayoutGroup;

// Runs the UI: one Dear ImGui context and font atlas for the process, the layout and pointer
// events at the start of each frame, and the drawing of every canvas after the 3D world. Without
// a GL renderer the same tree is laid out, hit and drawn into ImGui's draw lists, only never
// put on a screen.
class UISystem {
public:
    static UISystem& Get();

    // The fonts, built for the window's current UI scale on first use.
    UIFonts& Fonts();
    // Starts building the fonts for the screen's UI scale on a worker thread, while the game
    // starts up; the first use of the fonts or of ImGui waits for them. Until then nothing
    // may call ImGui but through this class, which keeps to that.
    void BuildFontsAside();
    ImGuiContext* Context() const { return _context; }

    // Hooks the UI into the application: pointer events after the input of each frame, drawing
    // in the overlay phase. Once.
    void Install();
    // Draws with the OpenGL 3 back end into the window's current context.
    bool AttachRenderer(Window& window);
    void DetachRenderer();
    bool HasRenderer() const { return _renderer; }

    // Applies layout groups and size fitters, parents before children.
    void UpdateLayout();
    // Layout, then this frame's pointer events.
    void ProcessInput();
    // Lays out and draws every canvas into ImGui's draw lists; DeveloperGui runs in between for
    // ImGui windows of the developer tools. Returns what was drawn.
    ImDrawData* BuildFrame();
    // BuildFrame, then onto the screen when a renderer is attached.
    void Draw();

    // Raised inside each frame, after the canvases: ImGui windows made here show above them.
    Event<> DeveloperGui;

private:
    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Waits for the fonts being built aside, if they are, and makes this ImGui context current.
    void UseContext();
    // The font atlas onto the GPU as one channel, replacing what was there.
    void UploadFonts();

    ImGuiContext* _context = nullptr;
    UIFonts _fonts;
    std::future<void> _fontsAside;
    bool _renderer = false;
    unsigned _fontTexture = 0;
    bool _installed = false;
    ConnectionList _connections;
    // Kept from frame to frame, so a frame of screens allocates nothing.
    std::vector<Canvas*> _drawCanvases;
    struct LayoutStep {
        ContentSizeFitter* fitter;
        LayoutGroup* group;
        int depth;
    };
    std::vector<LayoutStep> _layoutSteps;
    UIPainter::Scratch _painting;
    // The colour of an opaque rectangle over the whole screen that the frame drew first: with a
    // renderer, the screen is cleared to it instead of painting it.
    std::optional<glm::vec4> _screenCover;
};

} // namespace engine::ui
