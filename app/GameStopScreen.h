#pragma once

#include <string>

namespace varnok {

// What the player sees when the game cannot go on: a start-up step failed or the save can no
// longer be written. It names what failed and where, and its one button ends the game. The
// game behind it is halted and takes no touch, so nothing is played that could not be saved.
class GameStopScreen {
public:
    static constexpr const char* ObjectName = "GameStopScreen";
    static constexpr const char* Title = "The game cannot go on";
    static constexpr const char* CloseLabel = "Close";

    // Builds the screen over whatever is left on the screen.
    static void Show(const std::string& message);
};

} // namespace varnok
