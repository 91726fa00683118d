#pragma once

#include "engine/Component.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Color.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A fading ribbon behind a moving object: it keeps the positions the object passed through
// for Time seconds (at most MaxPoints of them, in a fixed ring) and is drawn like a line
// that thins and fades towards its old end.
class TrailRenderer : public Component, public ActiveListSlot {
public:
    static constexpr int MaxPoints = 24;

    TrailRenderer();
    ~TrailRenderer() override;

    float Time = 0.25f;
    float StartWidth = 0.08f;
    float EndWidth = 0.0f;
    Color StartColor{1, 1, 1, 0.8f};
    Color EndColor{1, 1, 1, 0.0f};
    // Shortest step between two kept points.
    float MinVertexDistance = 0.05f;

    // Forgets every point (a pooled projectile starts a fresh trail).
    void Clear();
    int PointCount() const { return _count; }
    // Oldest first: position and age in seconds.
    void Points(std::vector<glm::vec3>& positions, std::vector<float>& ages) const;

    void LateUpdate() override;
    static const std::vector<TrailRenderer*>& ActiveTrails();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        glm::vec3 position{0.0f};
        float born = 0.0f;
    };
    Point _points[MaxPoints];
    int _head = 0;
    int _count = 0;
    float _clock = 0.0f;
};

} // namespace engine
