#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Sequence;
class Transform;
} // namespace engine

namespace varnok {

// Ready-made movement tweens on game time. Each returns its sequence (tied to the object, so it
// stops when the object goes) and calls `done` at its end.
class TransformAnimations {
public:
    using Done = std::function<void()>;

    // Up by 1 while stretching tall, down by 1 while squashing flat, then settling at scale 1.
    static std::shared_ptr<engine::Sequence> ScaleWithJellyJumpBounce(engine::Transform& transform, Done done);
    // Turns to face along the target's forward and hops onto it; the scale is restored at the end.
    static std::shared_ptr<engine::Sequence> JumpToTargetWithFaceFront(engine::Transform& transform,
                                                                       engine::Transform& target, float jumpTime, Done done);
    // Hops to a position in half a second, growing to twice its size at the top.
    static std::shared_ptr<engine::Sequence> JumpToTargetWithScale(engine::Transform& transform, const glm::vec3& position,
                                                                   Done done);
    // Slides to a position over a second while bouncing twice; removing the object is for `done`.
    static std::shared_ptr<engine::Sequence> ScatterAroundAndDestroy(engine::Transform& transform,
                                                                     const glm::vec3& position, Done done);
};

} // namespace varnok
