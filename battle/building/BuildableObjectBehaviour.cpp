/*
 * Animates a building while it is handled and keeps its footprint points. Lifting and dropping
 * move only MainBody, while moving, turning, shaking and pulsing act on the root, so a building
 * can glide and drop at once. Each kind of motion has its own tween slot, which lets a new one
 * replace its predecessor without stopping the others. Initialize must come first: it records the
 * rest scale and collider that selection returns to, and leaves the building lifted. OnDestroy
 * kills the tweens because their callbacks hold this object.
 */
#include "battle/building/BuildableObjectBehaviour.h"

#include "battle/building/BuildingBaseBehaviour.h"
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokLevelBehaviour.h"
#include "engine/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"

namespace varnok {

void BuildableObjectBehaviour::KillTween(std::shared_ptr<engine::Tween>& tween) {
    if (tween) tween->Kill();
    tween.reset();
}

std::vector<engine::Transform*> BuildableObjectBehaviour::SideBuildPointTransforms() const {
    std::vector<engine::Transform*> out;
    for (const auto& p : SideBuildPoints) {
        // References without an object are skipped, so the result can be shorter than
        // SideBuildPoints.
        if (engine::Object* o = p.Get()) out.push_back(&o->transform());
    }
    return out;
}

void BuildableObjectBehaviour::Initialize(const varnok::BuildingId& id) {
    _buildingId = id;
    _buildPoints.clear();
    // The main point goes in first, because the building manager reads the front entry as the cell
    // the building stands on.
    if (engine::Object* main = MainBuildPoint.Get()) _buildPoints.push_back(&main->transform());
    for (engine::Transform* t : SideBuildPointTransforms()) _buildPoints.push_back(t);
    if (engine::BoxCollider* collider = SelectionCollider.Get()) {
        _originalSelectionColliderSize = collider->Size();
        _originalSelectionColliderCenter = collider->Center();
    }
    _restScale = transform().LocalScale();
    // A path piece starts at the present end of the path.
    if (PlaceableBuildingType == varnok::PlaceableBuildingType::Path) {
        if (VarnokLevelBehaviour* level = LevelManager::RunningLevel()) transform().SetPosition(level->GetPathEndPosition());
    }
    if (auto* building = GetComponent<BuildingBaseBehaviour>()) building->Initialize();
    if (!_isBeingRelocated) {
        _isBeingRelocated = true;
        LiftForReplace();
    }
}

void BuildableObjectBehaviour::LiftForReplace() {
    // A drop still running would pull the body back down after the lift.
    KillTween(_placementTween);
    if (engine::Object* body = MainBody.Get()) {
        glm::vec3 p = body->transform().LocalPosition();
        p.y = _buildDropHeight;
        body->transform().SetLocalPosition(p);
    }
}

void BuildableObjectBehaviour::TryStartReplacement() {
    if (_isBeingRelocated) return;
    _isBeingRelocated = true;
    LiftForReplace();
}

void BuildableObjectBehaviour::PlayPlaceAnimation(Action doOnStart, Action doOnComplete, bool isInstant) {
    KillTween(_placementTween);
    engine::Object* body = MainBody.Get();
    // The caller's action is captured by value, since the tween calls it after this method has
    // returned.
    auto finish = [this, doOnComplete] {
        _isBeingRelocated = false;
        if (doOnComplete) doOnComplete();
    };
    if (isInstant || !body) {
        // A restored building lands in the same call, with both actions.
        if (doOnStart) doOnStart();
        if (body) {
            glm::vec3 p = body->transform().LocalPosition();
            p.y = 0.0f;
            body->transform().SetLocalPosition(p);
        }
        finish();
        return;
    }
    auto tween = engine::Tweens::LocalMoveY(body->transform(), 0.0f, _placementTweenDuration);
    tween->SetEase(engine::Ease::InCubic);
    if (doOnStart) tween->OnStart(doOnStart);
    tween->OnComplete(finish);
    _placementTween = tween;
}

void BuildableObjectBehaviour::PlayUnavailablePlacementAnimation() {
    KillTween(_vibrationTween);
    auto tween = engine::Tweens::MoveY(transform(), -0.1f, 0.1f);
    // Four yoyo legs of 0.1 s, down and up twice, end at the starting height after 0.4 s.
    tween->SetLoops(4, engine::LoopType::Yoyo);
    _vibrationTween = tween;
}

void BuildableObjectBehaviour::ToggleSelectedStatus(bool isSelected) {
    if (isSelected) {
        KillTween(_selectionTween);
        // A pulse cut short leaves the scale part way up, and the next would then return to that
        // size instead of the rest scale.
        transform().SetLocalScale(_restScale);
        auto tween = engine::Tweens::Scale(transform(), _restScale * 1.1f, 0.1f);
        tween->SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
        _selectionTween = tween;
    }
    SelectionStatusChanged.Raise(isSelected);
    if (engine::BoxCollider* collider = SelectionCollider.Get()) {
        if (isSelected) {
            // A lifted building is easy to grab with a taller collider.
            collider->SetSize({_originalSelectionColliderSize.x, 1.5f, _originalSelectionColliderSize.z});
            // Half of the 1.5 height, so the taller collider spans 0 to 1.5 and grows upwards
            // only.
            collider->SetCenter({_originalSelectionColliderCenter.x, 0.75f, _originalSelectionColliderCenter.z});
        } else {
            collider->SetSize(_originalSelectionColliderSize);
            collider->SetCenter(_originalSelectionColliderCenter);
        }
    }
}

void BuildableObjectBehaviour::Rotate(Action completeAction) {
    // A call during a turn is dropped along with its action. Started at 30 degrees, a new turn
    // would end at 120 and leave the quarter steps.
    if (IsRotating()) return;
    glm::vec3 end = transform().EulerAngles();
    end.y += 90.0f;
    auto tween = engine::Tweens::Rotate(transform(), end, 0.2f);
    tween->OnComplete([this, completeAction] {
        // The slot is emptied before the action runs, so the action may start another turn.
        _rotateTween.reset();
        if (completeAction) completeAction();
    });
    _rotateTween = tween;
}

void BuildableObjectBehaviour::Move(const glm::vec3& target, float duration, Action completeAction) {
    KillTween(_moveTween);
    // Dragging uses a duration of 0: the building is in place and the action has run before the
    // call returns.
    if (duration <= 0.0f) {
        transform().SetPosition(target);
        if (completeAction) completeAction();
        return;
    }
    auto tween = engine::Tweens::Move(transform(), target, duration);
    tween->OnComplete([this, completeAction] {
        _moveTween.reset();
        if (completeAction) completeAction();
    });
    _moveTween = tween;
}

void BuildableObjectBehaviour::DestroyBuildable() { engine::Object::Destroy(gameObject()); }

void BuildableObjectBehaviour::OnDestroy() {
    KillTween(_selectionTween);
    KillTween(_placementTween);
    KillTween(_rotateTween);
    KillTween(_moveTween);
    KillTween(_vibrationTween);
}

} // namespace varnok
