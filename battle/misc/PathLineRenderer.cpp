/*
 * Samples a spline into a buffer of lifted points and hands them to the line renderer, once at the
 * start and again whenever a second has built up on the timer. Without a path the previous points
 * stay.
 */
#include "battle/misc/PathLineRenderer.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/spline/SplinePath.h"

namespace varnok {

namespace {
// The line floats just above the tiles it runs over, the placed path pieces' included.
constexpr glm::vec3 LineLift{0.0f, 0.03f, 0.0f};
} // namespace

void PathLineRenderer::Start() {
    _lineRenderer.Reset(GetComponent<engine::LineRenderer>());
    _positionsBuffer.assign(static_cast<std::size_t>(std::max(_resolution, 0)), glm::vec3(0.0f));
    BuildLine();
}

void PathLineRenderer::BuildLine() {
    engine::SplinePath* path = _path.Get();
    if (!path) return;
    // Sized again on each build because _resolution is public and may have changed; a negative
    // value gives an empty buffer.
    _positionsBuffer.resize(static_cast<std::size_t>(std::max(_resolution, 0)));
    for (int i = 0; i < _resolution; ++i) {
        // With a resolution of 32, the last index gives 31 / 32 = 0.96875.
        _positionsBuffer[static_cast<std::size_t>(i)] =
            path->EvaluatePositionAtUnit(static_cast<float>(i) / static_cast<float>(_resolution), engine::PositionUnits::Normalized) + LineLift;
    }
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPositionCount(_resolution);
        line->SetPositions(_positionsBuffer);
    }
}

void PathLineRenderer::Update() {
    _timer += engine::Time::DeltaTime();
    if (_timer < 1.0f) return;
    BuildLine();
    _timer = 0.0f;
}

} // namespace varnok
