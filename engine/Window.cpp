#include "engine/Window.h"

#include "engine/Application.h"

#include <SDL2/SDL.h>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <future>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace engine {

bool Window::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (w && *w) || (driver && *driver);
}

namespace {

void StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("Cannot start the video system: ") + SDL_GetError());
}

// Makes the window and its context, which is left current on the calling thread. The video
// system was started for it; when nothing can be made, that start is ended. Throws WindowError.
std::pair<SDL_Window*, void*> MakeWindow(int width, int height, const std::string& title, Uint32 flags) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    auto fail = [](const std::string& what) {
        const std::string why = what + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return WindowError(why);
    };
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | flags);
    if (!window) throw fail("Cannot open a window: ");
    void* context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        throw fail("Cannot create an OpenGL 3.3 core context: ");
    }
    return {window, context};
}

// Mesa's GLX library and its software driver, loaded ahead of the window and held until it is
// made: by then the GL library holds what it uses.
struct DriverAhead {
    void* glx = nullptr;
    void* driver = nullptr;
    void LetGo() {
        if (driver) dlclose(driver);
        if (glx) dlclose(glx);
        driver = glx = nullptr;
    }
};

// Mesa's software driver, as the GL library would load it once the display is connected: from
// the folder named by LIBGL_DRIVERS_PATH, else from "dri" beside Mesa's own GLX library, where
// Mesa looks by default. Loading it is a third of what opening a window costs (it brings a
// shader compiler with tens of thousands of symbols to bind), and it needs no display, so it is
// done on a thread of its own while the display is connected. Mesa's GLX library, which the GL
// library loads next, is kept loaded too, so that it is not loaded a second time with its own
// libraries. Nothing is held when there is nothing to load ahead (another driver, or none): the
// GL library then loads what it needs itself, as before.
DriverAhead LoadSoftwareDriverAhead() {
    DriverAhead ahead;
    std::string folder;
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
        folder = path;
        folder = folder.substr(0, folder.find(':'));
    } else {
        ahead.glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!ahead.glx) return ahead;
        link_map* map = nullptr;
        if (dlinfo(ahead.glx, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) {
            folder = map->l_name;
            folder = folder.substr(0, folder.rfind('/') + 1) + "dri";
        }
    }
    if (!folder.empty()) ahead.driver = dlopen((folder + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    return ahead;
}

} // namespace

Window::Window(int width, int height, const std::string& title) {
    StartVideo();
    std::tie(_window, _context) = MakeWindow(width, height, title, 0);
    SDL_GL_SetSwapInterval(0);
}

Window::Window(SDL_Window* window, void* context) : _window(window), _context(context) {
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(0);
    SDL_ShowWindow(_window);
}

// What the worker hands over: the display's refresh rate as soon as it is connected, then the
// window and its context. Each waits on its own future; an error is the future's exception.
struct WindowOpening::Made {
    std::promise<int> displayPromise;
    std::promise<std::pair<SDL_Window*, void*>> windowPromise;
    std::shared_future<int> display = displayPromise.get_future().share();
    std::future<std::pair<SDL_Window*, void*>> window = windowPromise.get_future();
    std::chrono::steady_clock::time_point readyAt;
    std::thread worker;
    std::thread driver; // loads the GL driver beside the display's connection
    DriverAhead driverAhead;
};

WindowOpening::WindowOpening(int width, int height, std::string title) : _made(std::make_unique<Made>()) {
    _made->worker = std::thread([this, width, height, title = std::move(title)] { Open(width, height, title); });
}

void WindowOpening::Open(int width, int height, const std::string& title) {
    Made& made = *_made;
    // The event system's start loads a library of its own; done first, it does not wait for the
    // loader while the driver is loaded.
    const bool events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    made.driver = std::thread([&made] { made.driverAhead = LoadSoftwareDriverAhead(); });
    auto letGoOfDriver = [&made] {
        made.driver.join();
        // The GL library holds what it uses; what it did not use is unloaded.
        made.driverAhead.LetGo();
    };
    try {
        StartVideo();
        if (events) SDL_QuitSubSystem(SDL_INIT_EVENTS); // the video system holds its own start of it
    } catch (const WindowError&) {
        made.displayPromise.set_exception(std::current_exception());
        made.windowPromise.set_exception(std::current_exception());
        made.readyAt = std::chrono::steady_clock::now();
        if (events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
        letGoOfDriver();
        return;
    }
    SDL_DisplayMode mode;
    made.displayPromise.set_value(SDL_GetCurrentDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0);
    try {
        // Hidden until it is taken: the player sees the window when the first screen is drawn.
        auto handles = MakeWindow(width, height, title, SDL_WINDOW_HIDDEN);
        // Let go of here, so that the thread taking the window can make it current.
        SDL_GL_MakeCurrent(handles.first, nullptr);
        made.windowPromise.set_value(handles);
    } catch (const WindowError&) {
        made.windowPromise.set_exception(std::current_exception());
    }
    made.readyAt = std::chrono::steady_clock::now();
    letGoOfDriver();
}

WindowOpening::~WindowOpening() {
    if (_made->worker.joinable()) _made->worker.join();
    // A window that was taken is its own to close.
    if (!_made->window.valid()) return;
    try {
        auto [window, context] = _made->window.get();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } catch (const WindowError&) {
        // Nothing was left open.
    }
}

std::chrono::steady_clock::time_point WindowOpening::ReadyAt() const { return _made->readyAt; }

int WindowOpening::DisplayRefreshRate() { return _made->display.get(); }

std::unique_ptr<Window> WindowOpening::Take() {
    _made->worker.join();
    auto [window, context] = _made->window.get();
    return std::unique_ptr<Window>(new Window(window, context));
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
        if (_followsDesktopFocus && e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::Get().SetFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::Get().SetFocus(false);
        }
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
