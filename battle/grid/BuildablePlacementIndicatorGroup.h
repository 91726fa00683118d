#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace varnok {

class BuildableObjectBehaviour;
class BuildablePlacementIndicator;

// The green or red squares under the building the player holds: one under its main build
// point, one under each side point; the rest wait, hidden, under the group.
class BuildablePlacementIndicatorGroup : public engine::Component {
public:
    engine::Ref<BuildablePlacementIndicator> _placementMainIndicator;
    std::vector<engine::Ref<BuildablePlacementIndicator>> _placementSideIndicators;

    void Initialize();
    void SetTarget(BuildableObjectBehaviour* target);
    void RepositionIndicators();
    void SetPlaceabilityColor(bool isPlaceable);
    BuildableObjectBehaviour* Target() const { return _targetToFollow.Get(); }

private:
    void Park(BuildablePlacementIndicator& indicator);

    engine::Ref<BuildableObjectBehaviour> _targetToFollow;
};

} // namespace varnok
