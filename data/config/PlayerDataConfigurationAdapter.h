/*
 * Answers the player data's questions by passing each one to the matching configuration in a
 * shared ConfigurationSet. It keeps no data of its own, so every answer reflects what the set
 * holds at the time of the call. The known-item and known-perk checks turn a pointer lookup into a
 * yes or no.
 */
#pragma once

#include "data/config/ConfigurationSet.h"
#include "data/playerdata/IPlayerDataConfiguration.h"

#include <memory>

namespace varnok {

// The items and worlds of the game configuration, as the player data asks for them.
class PlayerDataConfigurationAdapter : public IPlayerDataConfiguration {
public:
    // The adapter shares ownership, so the set lives at least as long as the adapter does. The set
    // must not be null, because the methods dereference it without a check.
    explicit PlayerDataConfigurationAdapter(std::shared_ptr<const ConfigurationSet> set) : _set(std::move(set)) {}

    bool IsStackable(const ItemId& itemId) const override { return _set->ItemConfiguration->IsStackable(itemId); }
    bool IsTowerItem(const ItemId& itemId) const override { return _set->ItemConfiguration->IsTypeOf<TowerItemSpecification>(itemId); }
    bool IsTowerFragment(const ItemId& itemId) const override {
        return _set->ItemConfiguration->IsTypeOf<TowerFragmentSpecification>(itemId);
    }
    int GetChapterNumberOfWorld(const std::string& worldName) const override {
        return _set->LevelConfiguration->GetWorldSpecification(worldName).ChapterNumber;
    }
    std::vector<std::string> GetLevelNames() const override { return _set->LevelConfiguration->GetAllLevelNames(); }
    bool IsKnownItem(const ItemId& itemId) const override { return _set->ItemConfiguration->FindItem(itemId) != nullptr; }
    bool IsKnownPerk(const PerkId& perkId) const override { return _set->PerkConfiguration->FindPerk(perkId) != nullptr; }
    // An id counts as known when either building table has it, so a tower with a tower record but
    // no placeable record is accepted too.
    bool IsKnownBuilding(const BuildingId& buildingId) const override {
        return _set->BuildingConfiguration->IsAPlaceableBuilding(buildingId) || IsKnownTower(buildingId);
    }
    bool IsKnownTower(const BuildingId& buildingId) const override { return _set->BuildingConfiguration->IsTower(buildingId); }

private:
    std::shared_ptr<const ConfigurationSet> _set;
};

} // namespace varnok
