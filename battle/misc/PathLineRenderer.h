#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class LineRenderer;
class SplinePath;
} // namespace engine

namespace varnok {

// Draws a line along a spline path; a growing path is redrawn at most once a second.
class PathLineRenderer : public engine::Component {
public:
    engine::Ref<engine::SplinePath> _path;
    int _resolution = 32;

    void Update() override;
    // Point i is the path's world position at normalised i / resolution, so the last point
    // lies one step before the path's end.
    void BuildLine();
    const std::vector<glm::vec3>& Points() const { return _positionsBuffer; }

protected:
    void Start() override;

private:
    engine::Ref<engine::LineRenderer> _lineRenderer;
    float _timer = 0.0f;
    std::vector<glm::vec3> _positionsBuffer;
};

} // namespace varnok
