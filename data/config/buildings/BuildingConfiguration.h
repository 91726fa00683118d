#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/buildings/AmmoSpecification.h"
#include "data/config/buildings/PlaceableBuildingSpecification.h"
#include "data/config/buildings/TowerSpecification.h"
#include "data/ids/StatId.h"

#include <string>
#include <vector>

namespace varnok {

// The buildings the player can place, the tower kinds and their projectiles.
class BuildingConfiguration : public ConfigurationAsset {
public:
    BuildingConfiguration() : ConfigurationAsset("BuildingConfiguration") {}

    std::vector<PlaceableBuildingSpecification> _placeableBuildingSpecifications;
    std::vector<TowerSpecification> _towerSpecifications;
    std::vector<AmmoSpecification> _ammoSpecifications;
    // Battle stats whose changes are passed on to the placed towers.
    std::vector<StatId> TowerRelatedStats;

    void Initialize() {}

    // The world's override when there is one, else the building's own template.
    const std::string& GetTemplateOf(const std::string& worldName, const BuildingId& buildingId) const;
    PlaceableBuildingType GetPlaceableBuildingType(const BuildingId& buildingId) const;
    bool IsAPlaceableBuilding(const BuildingId& buildingId) const;
    const TowerSpecification& GetSpecificationOfTower(const BuildingId& buildingId) const;
    bool TryGetSpecificationOfTower(const BuildingId& buildingId, TowerSpecification& specification) const;
    bool IsTower(const BuildingId& buildingId) const;
    const std::vector<AmmoSpecification>& GetAllAmmoSpecifications() const { return _ammoSpecifications; }
    // The tower whose fragment item this is; NoDataException when none.
    const BuildingId& GetTowerOfFragment(const ItemId& fragmentId) const;

    const TowerSpecification* FindTower(const BuildingId& buildingId) const;
    const PlaceableBuildingSpecification* FindPlaceable(const BuildingId& buildingId) const;

private:
    const PlaceableBuildingSpecification& PlaceableOf(const BuildingId& buildingId) const;
};

} // namespace varnok
