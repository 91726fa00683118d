/*
 * Shares a fixed set of markers among the build points of the held building. Setting or dropping
 * the target runs RepositionIndicators, which hangs each marker under its point or parks it under
 * the group. Colour is applied separately and reaches parked markers too, so it does not depend on
 * the order of the two calls.
 */
#include "battle/grid/BuildablePlacementIndicatorGroup.h"

#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/grid/BuildablePlacementIndicator.h"
#include "engine/Object.h"

namespace varnok {

void BuildablePlacementIndicatorGroup::Initialize() {
    _targetToFollow.Reset();
    RepositionIndicators();
}

void BuildablePlacementIndicatorGroup::SetTarget(BuildableObjectBehaviour* target) {
    _targetToFollow.Reset(target);
    RepositionIndicators();
}

void BuildablePlacementIndicatorGroup::Park(BuildablePlacementIndicator& indicator) {
    // Moving the marker back to the group takes it off the building; hiding alone would leave it a
    // child there.
    indicator.PlaceUnder(transform());
    indicator.ToggleVisibility(false);
}

void BuildablePlacementIndicatorGroup::RepositionIndicators() {
    BuildableObjectBehaviour* target = Target();
    if (BuildablePlacementIndicator* main = _placementMainIndicator.Get()) {
        if (target && target->MainBuildPoint) {
            main->PlaceUnder(target->MainBuildPoint->transform());
            main->ToggleVisibility(true);
        } else {
            Park(*main);
        }
    }
    for (std::size_t i = 0; i < _placementSideIndicators.size(); ++i) {
        BuildablePlacementIndicator* side = _placementSideIndicators[i].Get();
        if (!side) continue;
        // Markers and side points pair up by index: with four markers and two points, markers 0
        // and 1 are placed and 2 and 3 parked. Points beyond the last marker get none.
        engine::Object* point = target && i < target->SideBuildPoints.size() ? target->SideBuildPoints[i].Get() : nullptr;
        if (point) {
            side->PlaceUnder(point->transform());
            side->ToggleVisibility(true);
        } else {
            Park(*side);
        }
    }
}

void BuildablePlacementIndicatorGroup::SetPlaceabilityColor(bool isPlaceable) {
    const engine::Color color = isPlaceable ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f} : engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    if (BuildablePlacementIndicator* main = _placementMainIndicator.Get()) main->SetMaterialColorTo(color);
    for (const auto& side : _placementSideIndicators) {
        if (BuildablePlacementIndicator* s = side.Get()) s->SetMaterialColorTo(color);
    }
}

} // namespace varnok
