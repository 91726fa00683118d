#pragma once

#include "engine/tween/Ease.h"

#include <functional>
#include <glm/glm.hpp>

namespace varnok {

class TvkUIFrameBase;

// The opening and closing animations of frames. Each calls doBeforeAnimation first, shows the
// frame when opening, calls doAfterAnimation when it ends and, when closing, hides the frame
// after that. They run on real time, so frames move while the game is paused.
class UITweenAnimations {
public:
    enum class AnimationTypes { None = 0, ShrinkToCenter = 1, FadeInOut = 2, SlideLeft = 3, SlideTop = 4, SlideRight = 5, SlideBottom = 6 };
    enum class SlideAnimationDirection { BottomLeft = 0, Left = 1, TopLeft = 2, Top = 3, TopRight = 4, Right = 5, BottomRight = 6, Bottom = 7 };

    static void DoAnimate(TvkUIFrameBase* frame, float animationDuration, bool isOpening,
                          std::function<void()> doBeforeAnimation, std::function<void()> doAfterAnimation,
                          AnimationTypes animationType, engine::Ease easeType);

    // Degrees counter-clockwise from +x; a value past the table gives 0.
    static float DirectionAngle(SlideAnimationDirection direction);
    // Where a sliding frame waits off screen: the screen's diagonal along the direction.
    static glm::vec2 SlideOffset(SlideAnimationDirection direction);

    // The screen's size in pixels, read when the animations are first used.
    static glm::vec2 ScreenSizeVector();
    static glm::vec2 ScreenCenter() { return ScreenSizeVector() * 0.5f; }
    // Reads the screen size again at the next use (tests that change it).
    static void ResetScreenSize();

private:
    static void Slide(TvkUIFrameBase* frame, float duration, bool isOpening, std::function<void()> after,
                      SlideAnimationDirection direction, engine::Ease ease);
    static void Shrink(TvkUIFrameBase* frame, float duration, bool isOpening, std::function<void()> after, engine::Ease ease);
    static void Fade(TvkUIFrameBase* frame, float duration, bool isOpening, std::function<void()> after, engine::Ease ease);
    static void Instant(TvkUIFrameBase* frame, bool isOpening, const std::function<void()>& after);
};

} // namespace varnok
