#pragma once

#include "data/ids/BuildingId.h"
#include "data/ids/PerkId.h"
#include "data/inventory/IItemCatalogue.h"

#include <string>
#include <vector>

namespace varnok {

// What the player data needs from the game's configuration: the items (for the inventory),
// the worlds, the perks and the buildings. The configuration system provides it; tests give small fixtures.
class IPlayerDataConfiguration : public IItemCatalogue {
public:
    // The chapter of a configured level; std::invalid_argument
    // "No entry for WorldName [name] in [_worldSpecifications]" for any other name.
    virtual int GetChapterNumberOfWorld(const std::string& worldName) const = 0;
    // Every configured level name, in campaign order.
    virtual std::vector<std::string> GetLevelNames() const = 0;
    // Whether the perk configuration holds the perk; a configuration that cannot tell keeps it.
    virtual bool IsKnownPerk(const PerkId&) const { return true; }
    // Whether the building configuration holds the building, as a tower or a path piece; a
    // configuration that cannot tell keeps it.
    virtual bool IsKnownBuilding(const BuildingId&) const { return true; }
    // Whether the building is one of the configured towers; a configuration that cannot tell keeps it.
    virtual bool IsKnownTower(const BuildingId&) const { return true; }
};

} // namespace varnok
