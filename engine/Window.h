#pragma once

#include "engine/Event.h"

#include <memory>
#include <stdexcept>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The SDL window with its OpenGL 3.3 core context.
class Window {
public:
    // Throws WindowError when there is no display or no suitable context.
    Window(int width, int height, const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending SDL event to the subscribers; false once the window was closed.
    bool PollEvents();
    void Swap();
    int DrawableWidth() const;
    int DrawableHeight() const;
    int RefreshRate() const;
    SDL_Window* Handle() const { return _window; }
    void* GlContext() const { return _context; }

    Event<const SDL_Event&> SdlEvent;

    // Whether a display seems to be there at all (DISPLAY or WAYLAND_DISPLAY set).
    static bool DisplayAvailable();
    // Connects to the display before any window is opened, so that its refresh rate can be
    // read and the game can start up while the OpenGL driver loads. Throws WindowError.
    static void StartVideo();
    // The refresh rate of the display a new window opens on, in Hz; 0 when unknown.
    static int DisplayRefreshRate();
    // Starts loading the OpenGL driver's libraries on a worker thread and returns at once: the
    // window opened later finds them in memory. Call it after StartVideo, whose own libraries
    // would otherwise wait behind the driver's.
    static void PreloadDriver();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

} // namespace engine
