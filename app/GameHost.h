#pragma once

#include "app/CommandLine.h"

namespace varnok {

// Sets up the player's data folder, the preference store, the window or the headless host,
// loads the first scene, starts the game and runs frames until asked to stop.
class GameHost {
public:
    explicit GameHost(CommandLine options) : _options(std::move(options)) {}
    // The process exit code.
    int Run();

private:
    CommandLine _options;
};

} // namespace varnok
