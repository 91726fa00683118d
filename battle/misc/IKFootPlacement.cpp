/*
 * Fits both feet to the ground once the animation has posed them. Each pass reads a foot's weight
 * from the animator, looks for walkable ground below it and blends the foot towards the hit,
 * recording the outcome in that foot's goal.
 */
#include "battle/misc/IKFootPlacement.h"

#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace varnok {

void IKFootPlacement::Start() { _anim.Reset(GetComponent<engine::Animator>()); }

void IKFootPlacement::OnAnimatorIK() {
    if (!_anim) return;
    PlaceFoot(LeftFoot.Get(), "IKLeftFootWeight", _left);
    PlaceFoot(RightFoot.Get(), "IKRightFootWeight", _right);
}

void IKFootPlacement::PlaceFoot(engine::Object* foot, const char* weightParameter, FootGoal& goal) {
    // Cleared first, so each early return below leaves the goal marked as not planted and the foot
    // in its animated pose.
    goal.planted = false;
    goal.weight = _anim->GetFloat(weightParameter);
    if (!foot) return;
    engine::Transform& t = foot->transform();
    goal.position = t.Position();
    goal.rotation = t.Rotation();
    engine::RaycastHit hit;
    const engine::Ray ray(goal.position + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f));
    // The extra 1.0 makes up for the raised start: with DistanceToGround 0.1 the ray is 1.1 long
    // and ends 0.1 below the foot.
    if (!engine::Physics::Raycast(ray, hit, DistanceToGround + 1.0f, LayerMask)) return;
    if (!hit.collider || hit.collider->gameObject()->Tag() != "Walkable") return;
    goal.position = hit.point + glm::vec3(0.0f, DistanceToGround, 0.0f);
    goal.rotation = engine::LookRotation(transform().Forward(), hit.normal);
    goal.planted = true;
    // The animated pose is kept where the weight is 0 and replaced where it is 1.
    const float w = glm::clamp(goal.weight, 0.0f, 1.0f);
    t.SetPosition(glm::mix(t.Position(), goal.position, w));
    t.SetRotation(glm::slerp(t.Rotation(), goal.rotation, w));
}

} // namespace varnok
