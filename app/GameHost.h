#pragma once

#include "app/CommandLine.h"

#include <string>

namespace varnok {

// Sets up the player's data folder, the preference store, the window or the headless host,
// loads the first scene, starts the game and runs frames until asked to stop. When the game
// cannot go on (no data folder, a save it cannot read or write, no configuration) it says why
// on the screen and in the log and ends with exit status 1 instead of playing on.
class GameHost {
public:
    explicit GameHost(CommandLine options) : _options(std::move(options)) {}
    // The process exit code.
    int Run();

private:
    // The data folder, the log and the preference store; why the game cannot go on, or empty.
    std::string OpenDataFolder();

    CommandLine _options;
};

} // namespace varnok
