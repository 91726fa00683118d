#pragma once

#include "app/CommandLine.h"

#include <memory>
#include <string>

namespace engine {
class SdlPointerInput;
class Window;
} // namespace engine

namespace varnok {

// The engine's input, UI, sound and haptics for one run of the game: with a window they use the
// real devices, headless the silent stand-ins. A touch script from --input drives both, and
// then the window's own mouse and fingers are not read.
class EngineServices {
public:
    // Input and the UI, and for a window the drawn sheets and the sound, whose device opens
    // later. False with `error` set when the touch script cannot be read.
    bool Start(const CommandLine& options, std::string& error);
    // The window's pointers and the UI's drawing, once the window is open.
    void AttachWindow(engine::Window& window);
    // The sound device and the rumble motor, opened once the first frame is on screen: what was
    // played before starts when the device is open. Without a device the game plays silent.
    void OpenDevices();
    // Before the window and its GL context go away.
    void Stop();
    EngineServices();
    ~EngineServices();

private:
    std::unique_ptr<engine::SdlPointerInput> _pointers;
    bool _devicesToOpen = false;
    bool _scripted = false;
    bool _started = false;
};

} // namespace varnok
