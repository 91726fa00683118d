#pragma once

#include "engine/Event.h"

#include <chrono>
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
    // Opens the window at once, on this thread. Throws WindowError when there is no display or
    // no suitable context.
    Window(int width, int height, const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every pending SDL event to the subscribers; false once the window was closed.
    bool PollEvents();
    // Whether the desktop's focus reaches the game (the default). A scripted run turns it off:
    // its battles and menus must not pause or count differently because another window came
    // to the front.
    void FollowDesktopFocus(bool follow) { _followsDesktopFocus = follow; }
    void Swap();
    int DrawableWidth() const;
    int DrawableHeight() const;
    int RefreshRate() const;
    SDL_Window* Handle() const { return _window; }
    void* GlContext() const { return _context; }

    Event<const SDL_Event&> SdlEvent;

    // Whether a display seems to be there at all (DISPLAY or WAYLAND_DISPLAY set).
    static bool DisplayAvailable();

private:
    friend class WindowOpening;
    // Takes a window and its context made on another thread, which has let go of the context;
    // shows the window and makes the context current on this one. The window holds one start
    // of the video system, ended with it.
    Window(SDL_Window* window, void* context);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _followsDesktopFocus = true;
};

// A window opened on a worker thread while the game starts up. The display connection, the
// OpenGL driver's start-up (most of what opening a window costs with a software driver: its
// libraries, its screen, a first context) and a hidden window with its context are made there,
// beside the caller's work, and the driver's libraries are loaded beside the display's
// connection; the window is shown when it is taken. Until then nothing else may use the video
// system.
class WindowOpening {
public:
    WindowOpening(int width, int height, std::string title);
    // Waits for the worker; a window that was not taken is closed.
    ~WindowOpening();
    WindowOpening(const WindowOpening&) = delete;
    WindowOpening& operator=(const WindowOpening&) = delete;

    // Waits until the display is connected and gives its refresh rate in Hz, 0 when unknown.
    // Throws WindowError when the video system cannot start.
    int DisplayRefreshRate();
    // Waits for the window and hands it over, shown, with its context current on this thread.
    // Throws WindowError when it could not be opened. Once only.
    std::unique_ptr<Window> Take();
    // When the worker had the window ready (or gave up), once it was taken.
    std::chrono::steady_clock::time_point ReadyAt() const;

private:
    struct Made;
    void Open(int width, int height, const std::string& title);

    std::unique_ptr<Made> _made;
};

} // namespace engine
