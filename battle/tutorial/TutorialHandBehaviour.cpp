/*
 * Plays the tap and drag animations of the hand as coroutines. Both play calls clear the previous
 * state through StopPlayOver, store their targets and start one loop. The loops place the hand
 * through MoveTo, which gets screen pixels from GetPositionOfTarget and passes them to
 * SetScreenPosition, where they become the parent's local units and decide which way the hand
 * points. During a click Update follows the target between the loop's steps; during a drag a tween
 * moves the hand.
 */
#include "battle/tutorial/TutorialHandBehaviour.h"

#include "core/logger/TvkLogger.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace varnok {

namespace {

bool IsRect(engine::Object* target) { return target && target->GetComponent<engine::ui::RectTransform>(); }

// Destroyed, or hidden (a pooled card given back, a closed screen): nothing to point at.
bool Gone(engine::Object* target) { return !target || !target->ActiveAndNotDestroyed(); }

// Mirrors a rectangle and everything under it top to bottom; hand glyphs turn the other way.
void MirrorVertically(engine::Object* object) {
    using engine::ui::RectTransform;
    if (auto* rt = object->GetComponent<RectTransform>()) {
        // All four values are read before the first setter runs. An anchor span of y 0.2 to 0.5
        // becomes 0.5 to 0.8: the old maximum gives the new minimum, so the minimum stays the
        // smaller one.
        const glm::vec2 min = rt->AnchorMin(), max = rt->AnchorMax(), pivot = rt->Pivot(), at = rt->AnchoredPosition();
        rt->SetAnchors({min.x, 1.0f - max.y}, {max.x, 1.0f - min.y});
        rt->SetPivot({pivot.x, 1.0f - pivot.y});
        rt->SetAnchoredPosition({at.x, -at.y});
    }
    if (auto* image = object->GetComponent<engine::ui::Image>()) {
        if (image->Icon() == TutorialHandBehaviour::PointingUpGlyph) {
            image->SetIcon(TutorialHandBehaviour::PointingDownGlyph, 1.0f); // the hand glyphs fill their rectangles
        } else if (image->Icon() == TutorialHandBehaviour::PointingDownGlyph) {
            image->SetIcon(TutorialHandBehaviour::PointingUpGlyph, 1.0f);
        }
    }
    for (engine::Transform* child : object->transform().Children()) MirrorVertically(child->gameObject());
}

} // namespace

// Writes screen only when it returns true, so callers must not read it after a false.
bool TutorialHandBehaviour::GetPositionOfTarget(bool isRectTransform, engine::Object* target, glm::vec2& screen) {
    if (Gone(target)) return false;
    if (isRectTransform) {
        auto* rt = target->GetComponent<engine::ui::RectTransform>();
        if (!rt) return false;
        // The middle, not the pivot: our layouts hang rectangles by a corner or an edge.
        screen = rt->ScreenRect().Center();
        return true;
    }
    // A missing camera also gives false although the target still stands; MoveTo and DragLoop ask
    // Gone again to tell the two cases apart.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const glm::vec3 point = camera->WorldToScreenPoint(target->transform().Position());
    screen = glm::vec2(point);
    return true;
}

void TutorialHandBehaviour::PlayClickOn(engine::Object* target) {
    StopPlayOver();
    // A move left over from a drag would pull the hand off its new target.
    if (_dragMoveTween) _dragMoveTween->Kill();
    gameObject()->SetActive(true);
    if (engine::Object* o = _handIcon.Get()) o->SetActive(false);
    if (engine::Object* o = _handClickIcon.Get()) o->SetActive(false);
    _clickTargetTransform.Reset(target);
    _clickTargetIsARectTransform = IsRect(target);
    _currentPlayMode = PlayMode::Click;
    if (_clickLoop) StopRoutine(_clickLoop);
    _clickLoop = StartRoutine(ClickLoop());
}

void TutorialHandBehaviour::PlayDragFromTo(engine::Object* from, engine::Object* to) {
    StopPlayOver();
    gameObject()->SetActive(true);
    if (engine::Object* o = _handIcon.Get()) o->SetActive(false);
    if (engine::Object* o = _handClickIcon.Get()) o->SetActive(false);
    _dragFromTarget.Reset(from);
    _dragToTarget.Reset(to);
    _dragFromTargetIsARectTransform = IsRect(from);
    _dragToTargetIsARectTransform = IsRect(to);
    _currentPlayMode = PlayMode::Drag;
    if (_dragLoop) StopRoutine(_dragLoop);
    _dragLoop = StartRoutine(DragLoop());
}

void TutorialHandBehaviour::StopLoops() {
    if (_clickLoop) StopRoutine(_clickLoop);
    if (_dragLoop) StopRoutine(_dragLoop);
    _clickLoop = _dragLoop = 0;
}

// The loops reach this from inside themselves when a target goes away, so they must co_return
// straight after it.
void TutorialHandBehaviour::StopPlayOver() {
    StopLoops();
    _currentPlayMode = PlayMode::None;
    _clickTargetTransform.Reset();
    _dragFromTarget.Reset();
    _dragToTarget.Reset();
    gameObject()->SetActive(false);
}

void TutorialHandBehaviour::ToggleHand(bool isClicking) {
    if (engine::Object* o = _handClickIcon.Get()) o->SetActive(isClicking);
    if (engine::Object* o = _handIcon.Get()) o->SetActive(!isClicking);
}

// The target parameter refers to the very member that StopPlayOver resets, so nothing may read it
// after that call.
bool TutorialHandBehaviour::MoveTo(bool isRectTransform, const engine::Ref<engine::Object>& target) {
    glm::vec2 screen;
    if (!GetPositionOfTarget(isRectTransform, target.Get(), screen)) {
        if (Gone(target.Get())) {
            TvkLogger::LogWarning("Tutorial hand stopped: its target is gone");
            StopPlayOver();
            return false;
        }
        return true; // no camera this frame: stay where it is
    }
    SetScreenPosition(screen);
    return true;
}

// One round takes 0.75 seconds. The raised hand ends a round and begins the next, so it shows for
// 0.5 seconds between presses of 0.25.
engine::Routine TutorialHandBehaviour::ClickLoop() {
    for (;;) {
        if (!MoveTo(_clickTargetIsARectTransform, _clickTargetTransform)) co_return;
        ToggleHand(false);
        co_await engine::WaitForSeconds(0.25f);
        ToggleHand(true);
        co_await engine::WaitForSeconds(0.25f);
        ToggleHand(false);
        co_await engine::WaitForSeconds(0.25f);
    }
}

engine::Routine TutorialHandBehaviour::DragLoop() {
    for (;;) {
        if (!MoveTo(_dragFromTargetIsARectTransform, _dragFromTarget)) co_return;
        ToggleHand(false);
        co_await engine::WaitForSeconds(0.5f);
        ToggleHand(true);
        co_await engine::WaitForSeconds(0.25f);
        if (_dragMoveTween) _dragMoveTween->Kill();
        glm::vec2 end;
        // Read once per round, so a goal that moves during the drag is met at its new place in the
        // next round.
        if (!GetPositionOfTarget(_dragToTargetIsARectTransform, _dragToTarget.Get(), end)) {
            if (Gone(_dragToTarget.Get())) {
                TvkLogger::LogWarning("Tutorial hand stopped: its target is gone");
                StopPlayOver();
                co_return;
            }
            end = ScreenPosition();
        }
        if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>()) {
            _dragMoveTween = engine::ui::UITweens::AnchorPos(*rt, ToLocal(end), 0.75f);
        }
        co_await engine::WaitForSeconds(1.0f);
        ToggleHand(false);
        co_await engine::WaitForSeconds(0.5f);
    }
}

void TutorialHandBehaviour::Update() {
    // In a drag the tween moves the hand; setting the position here as well would work against it
    // on each frame.
    if (_currentPlayMode != PlayMode::Click) return;
    MoveTo(_clickTargetIsARectTransform, _clickTargetTransform);
}

glm::vec2 TutorialHandBehaviour::ToLocal(const glm::vec2& screen) const {
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    return parent ? parent->ScreenToLocal(screen) : screen;
}

void TutorialHandBehaviour::SetScreenPosition(const glm::vec2& screen) {
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    const glm::vec2 local = ToLocal(screen);
    // Compared in local units, not pixels: a height of 150 turns the hand down, 190 and above
    // turns it up.
    PointDown(local.y < LowTargetHeight);
    rt->SetAnchoredPosition(local);
}

void TutorialHandBehaviour::PointDown(bool down) {
    // The mirroring below is a toggle, and Update comes through here again and again; without this
    // test a low target would flip the hand on each call.
    if (down == _pointsDown) return;
    _pointsDown = down;
    // The hand itself keeps its place (its anchored position is the fingertip); only the side it
    // hangs from changes. Its icons are mirrored whole.
    if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>()) rt->SetPivot({rt->Pivot().x, 1.0f - rt->Pivot().y});
    for (engine::Transform* child : gameObject()->transform().Children()) MirrorVertically(child->gameObject());
}

glm::vec2 TutorialHandBehaviour::ScreenPosition() const {
    auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!rt) return glm::vec2(0.0f);
    const engine::ui::UIRect rect = rt->ScreenRect();
    // The pivot point in pixels: a rectangle from (100, 200) of size 96 by 96 with pivot (0.5, 1)
    // gives (148, 296).
    return rect.min + rect.Size() * rt->Pivot();
}

void TutorialHandBehaviour::OnDestroy() {
    StopLoops();
    // The tween runs apart from the routines and must be killed too, or it could go on moving a
    // rectangle that is being destroyed.
    if (_dragMoveTween) _dragMoveTween->Kill();
}

} // namespace varnok
