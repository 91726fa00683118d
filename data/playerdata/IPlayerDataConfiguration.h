#pragma once

#include "data/inventory/IItemCatalogue.h"

#include <string>
#include <vector>

namespace varnok {

// What the player data needs from the game's configuration: the items (for the inventory)
// and the worlds. The configuration system provides it; tests give small fixtures.
class IPlayerDataConfiguration : public IItemCatalogue {
public:
    // The chapter of a configured level; std::invalid_argument
    // "No entry for WorldName [name] in [_worldSpecifications]" for any other name.
    virtual int GetChapterNumberOfWorld(const std::string& worldName) const = 0;
    // Every configured level name, in campaign order.
    virtual std::vector<std::string> GetLevelNames() const = 0;
};

} // namespace varnok
