#pragma once

#include "battle/building/BuildingBaseBehaviour.h"
#include "engine/Ref.h"
#include "engine/spline/SplinePath.h"

#include <glm/glm.hpp>

namespace varnok {

// A path piece: its own spline segment, which the campaign level joins onto the enemy path,
// and the points at the segment's two ends.
class PathBehaviour : public BuildingBaseBehaviour {
public:
    engine::Ref<engine::SplinePath> Path;
    engine::Ref<engine::Object> StartPoint;
    engine::Ref<engine::Object> EndPoint;

    // World position at parameter 0.
    glm::vec3 EntryPosition() const { return Path->EvaluatePosition(0.0f); }
    // World position at a parameter equal to the length: the spline clamps it to its far end.
    glm::vec3 ExitPosition() const { return Path->EvaluatePosition(Path->PathLength()); }

    void Initialize() override {}
};

} // namespace varnok
