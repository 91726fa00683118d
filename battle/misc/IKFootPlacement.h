#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Animator;
}

namespace varnok {

// Plants a character's feet on walkable ground. Our models are rigid, so the "foot goal" is
// the foot part itself: after the animation has posed it, a ray from one unit above it
// straight down finds the ground, and the foot is blended towards the hit point (raised by
// DistanceToGround, turned to the surface) by the animator's foot weight.
class IKFootPlacement : public engine::Component {
public:
    struct FootGoal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float weight = 0.0f;
        bool planted = false;
    };

    int LayerMask = -1;
    float DistanceToGround = 0.0f;
    // The feet (parts of the model), set by the template.
    engine::Ref<engine::Object> LeftFoot;
    engine::Ref<engine::Object> RightFoot;

    const FootGoal& LeftGoal() const { return _left; }
    const FootGoal& RightGoal() const { return _right; }

    // One inverse-kinematics pass: the animator has posed the feet this frame.
    void OnAnimatorIK();
    void LateUpdate() override { OnAnimatorIK(); }

protected:
    void Start() override;

private:
    void PlaceFoot(engine::Object* foot, const char* weightParameter, FootGoal& goal);

    engine::Ref<engine::Animator> _anim;
    FootGoal _left;
    FootGoal _right;
};

} // namespace varnok
