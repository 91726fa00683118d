#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Object;
class Tweener;
} // namespace engine

namespace varnok {

// The pointing hand: taps on a target again and again (following it while it moves), or drags
// from one target to another. Targets are UI rectangles or world objects seen by the main
// camera; the hand points at a rectangle's middle. A target that goes away ends the loop: the hand hides rather than point at nothing.
class TutorialHandBehaviour : public engine::Component {
public:
    enum class PlayMode { None = 0, Click = 1, Drag = 2 };

    static constexpr const char* PointingUpGlyph = "\xE2\x98\x9D";
    static constexpr const char* PointingDownGlyph = "\xE2\x98\x9F";
    // A target lower than this (UI units above the bottom edge) is pointed at from above, so
    // that the hand stays clear of the tab bar's edge and the ad banner along the bottom.
    static constexpr float LowTargetHeight = 190.0f;

    engine::Ref<engine::Object> _handIcon;
    engine::Ref<engine::Object> _handClickIcon;

    void PlayClickOn(engine::Object* target);
    void PlayDragFromTo(engine::Object* from, engine::Object* to);
    void StopPlayOver();
    void ToggleHand(bool isClicking);
    // In screen pixels (origin bottom left); false when the target cannot be placed on the
    // screen (gone, or a world object without a main camera).
    static bool GetPositionOfTarget(bool isRectTransform, engine::Object* target, glm::vec2& screen);

    PlayMode CurrentPlayMode() const { return _currentPlayMode; }
    engine::Object* ClickTarget() const { return _clickTargetTransform.Get(); }
    // Where the fingertip is, in screen pixels.
    glm::vec2 ScreenPosition() const;
    bool PointsDown() const { return _pointsDown; }

    void Update() override;

protected:
    void OnDestroy() override;

private:
    engine::Routine ClickLoop();
    engine::Routine DragLoop();
    void StopLoops();
    // Moves to the target; false (and the hand stopped) when the target is gone.
    bool MoveTo(bool isRectTransform, const engine::Ref<engine::Object>& target);
    void SetScreenPosition(const glm::vec2& screen);
    glm::vec2 ToLocal(const glm::vec2& screen) const;
    // Turns the hand upside down (a mirror of its icons, the glyph swapped) or back.
    void PointDown(bool down);

    engine::RoutineId _clickLoop = 0;
    engine::RoutineId _dragLoop = 0;
    std::shared_ptr<engine::Tweener> _dragMoveTween;
    engine::Ref<engine::Object> _clickTargetTransform;
    engine::Ref<engine::Object> _dragFromTarget;
    engine::Ref<engine::Object> _dragToTarget;
    bool _clickTargetIsARectTransform = false;
    bool _dragFromTargetIsARectTransform = false;
    bool _dragToTargetIsARectTransform = false;
    PlayMode _currentPlayMode = PlayMode::None;
    bool _pointsDown = false;
};

} // namespace varnok
