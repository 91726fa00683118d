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
// real devices, headless the silent stand-ins. A touch script from --input drives both.
class EngineServices {
public:
    // False with `error` set when the touch script cannot be read.
    bool Start(const CommandLine& options, engine::Window* window, std::string& error);
    // Before the window and its GL context go away.
    void Stop();
    EngineServices();
    ~EngineServices();

private:
    std::unique_ptr<engine::SdlPointerInput> _pointers;
    bool _started = false;
};

} // namespace varnok
