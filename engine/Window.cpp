#include "engine/Window.h"

#include "engine/Application.h"

#include <SDL2/SDL.h>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <thread>

namespace engine {

namespace {

// Opening an OpenGL window spends most of its time loading the driver's libraries (Mesa's
// brings a whole compiler for its software renderer). Loaded beforehand, they are found in
// memory when the window asks for them; they stay loaded, as the window would keep them.
void LoadDriverLibraries() {
    void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!gl) return;
    dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    // Mesa's drivers are one library under many names in dri/ beside libGL; a folder of the
    // player's own choosing is left to the driver loader.
    if (const char* own = std::getenv("LIBGL_DRIVERS_PATH"); own && *own) return;
    char folder[PATH_MAX] = {};
    if (dlinfo(gl, RTLD_DI_ORIGIN, folder) != 0) return;
    dlopen((std::string(folder) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL);
}

struct DriverPreload {
    std::thread worker;
    void Wait() {
        if (worker.joinable()) worker.join();
    }
    ~DriverPreload() { Wait(); }
};

DriverPreload& Preload() {
    static DriverPreload preload;
    return preload;
}

} // namespace

bool Window::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (w && *w) || (driver && *driver);
}

void Window::StartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("Cannot start the video system: ") + SDL_GetError());
}

int Window::DisplayRefreshRate() {
    SDL_DisplayMode mode;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetCurrentDisplayMode(0, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::PreloadDriver() {
    DriverPreload& preload = Preload();
    if (!preload.worker.joinable()) preload.worker = std::thread(LoadDriverLibraries);
}

Window::Window(int width, int height, const std::string& title) {
    // One driver load at a time: the window's own waits for the one started beforehand.
    Preload().Wait();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("Cannot start the video system: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("Cannot open a window: " + err);
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("Cannot create an OpenGL 3.3 core context: " + err);
    }
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::Get().SetFocus(true);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::Get().SetFocus(false);
        SdlEvent.Raise(e);
    }
    return open;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

} // namespace engine
