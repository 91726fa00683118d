/*
 * Resolves building ids against two separate tables, one for placeable buildings and one for
 * towers. Each lookup is a linear scan in which the first matching record wins. The Find methods
 * return null on a miss, and the throwing and boolean variants are built on them.
 * GetTowerOfFragment works the other way round, from a fragment item back to its tower.
 */
#include "data/config/buildings/BuildingConfiguration.h"

#include "data/config/NoDataException.h"

#include <stdexcept>

namespace varnok {

const PlaceableBuildingSpecification* BuildingConfiguration::FindPlaceable(const BuildingId& buildingId) const {
    for (const auto& record : _placeableBuildingSpecifications) {
        if (record.BuildingId == buildingId) return &record;
    }
    return nullptr;
}

const PlaceableBuildingSpecification& BuildingConfiguration::PlaceableOf(const BuildingId& buildingId) const {
    if (const auto* record = FindPlaceable(buildingId)) return *record;
    throw std::invalid_argument("No entry for BuildingId [" + buildingId.ToString() + "] in [_placeableBuildingSpecifications]");
}

const std::string& BuildingConfiguration::GetTemplateOf(const std::string& worldName, const BuildingId& buildingId) const {
    const PlaceableBuildingSpecification& record = PlaceableOf(buildingId);
    // With one override for world "A", a request for "A" returns that override's template, and a
    // request for "B" runs through the loop and gets the record's own template.
    for (const auto& entry : record.Overrides) {
        if (entry.WorldName == worldName) return entry.Template;
    }
    return record.Template;
}

PlaceableBuildingType BuildingConfiguration::GetPlaceableBuildingType(const BuildingId& buildingId) const {
    return PlaceableOf(buildingId).PlaceableBuildingType;
}

bool BuildingConfiguration::IsAPlaceableBuilding(const BuildingId& buildingId) const { return FindPlaceable(buildingId) != nullptr; }

const TowerSpecification* BuildingConfiguration::FindTower(const BuildingId& buildingId) const {
    for (const auto& record : _towerSpecifications) {
        if (record.BuildingId == buildingId) return &record;
    }
    return nullptr;
}

const TowerSpecification& BuildingConfiguration::GetSpecificationOfTower(const BuildingId& buildingId) const {
    if (const auto* record = FindTower(buildingId)) return *record;
    throw std::invalid_argument("No entry for BuildingId [" + buildingId.ToString() + "] in [_towerSpecifications]");
}

bool BuildingConfiguration::TryGetSpecificationOfTower(const BuildingId& buildingId, TowerSpecification& specification) const {
    if (const auto* record = FindTower(buildingId)) {
        // The caller receives a copy, so changing it leaves the configuration untouched.
        specification = *record;
        return true;
    }
    // A miss overwrites the output with a default record, whose AmmoType is CatapultAmmo, so only
    // the returned bool tells a miss from a real tower.
    specification = TowerSpecification();
    return false;
}

bool BuildingConfiguration::IsTower(const BuildingId& buildingId) const { return FindTower(buildingId) != nullptr; }

const BuildingId& BuildingConfiguration::GetTowerOfFragment(const ItemId& fragmentId) const {
    for (const auto& record : _towerSpecifications) {
        if (record.RelatedFragment == fragmentId) return record.BuildingId;
    }
    // NoDataException is a std::runtime_error, whereas the other lookups here throw
    // std::invalid_argument, a std::logic_error. A handler for one does not catch the other.
    throw NoDataException(fragmentId.ToString(), "_towerSpecifications");
}

} // namespace varnok
