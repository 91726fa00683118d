#pragma once

#include "data/ids/StatId.h"

#include <string>

namespace varnok {

// How the menus show a main stat: its icon and the texts of a base value and of a bonus,
// each with "{0}" where the number goes.
struct StatUIDescription {
    varnok::StatId StatId;
    std::string Icon;
    std::string BaseDescriptionFormat;
    std::string BonusDescriptionFormat;
    bool ShowBaseAsFloatValue = false;
};

} // namespace varnok
