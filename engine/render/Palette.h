#pragma once

#include "engine/render/Color.h"

#include <string>
#include <vector>

namespace engine {

// The game's one set of named colours, read from the "Palette" resource on first use:
// {"colors": {"grass": "#7cc46a", ...}}. Models name their colours by these keys.
class Palette {
public:
    // std::invalid_argument "No palette colour \"key\"" for an unknown key.
    static Color Get(const std::string& key);
    static bool Has(const std::string& key);
    static std::vector<std::string> Keys();
    // Reads the resource again (after the resources were pointed elsewhere).
    static void Reload();
};

} // namespace engine
