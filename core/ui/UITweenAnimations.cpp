/*
 * Shows and hides frames, at once or through a scale, slide or fade tween. DoAnimate calls the
 * before step, picks the kind of animation and passes the after step on to it. Each animation
 * takes a new run number from the frame, and the function made by Finish compares that number when
 * a tween ends, so an old close cannot hide a frame that has since been reopened. The screen size
 * is read once and kept until ResetScreenSize.
 */
#include "core/ui/UITweenAnimations.h"

#include "core/ui/TvkUIFrameBase.h"
#include "core/utils/VeryAdvancedMath.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

#include <optional>

namespace varnok {

namespace {

std::optional<glm::vec2>& StoredScreenSize() {
    static std::optional<glm::vec2> size;
    return size;
}

// The end of an animation with a tween: the callback first, then a closing frame is hidden,
// unless it was opened again in between (its queued reopening came from that very callback).
std::function<void()> Finish(TvkUIFrameBase* frame, int run, bool isOpening, std::function<void()> after,
                             std::function<void()> whenHidden = nullptr) {
    // Held as a reference because the frame may be destroyed before the tween completes.
    engine::Ref<TvkUIFrameBase> ref(frame);
    return [ref, run, isOpening, after = std::move(after), whenHidden = std::move(whenHidden)] {
        if (after) after();
        TvkUIFrameBase* f = ref.Get();
        // If a close took run 4 and the callback reopened the frame, the frame is now at run 5 and
        // stays visible.
        if (isOpening || !f || f->AnimationRun() != run) return;
        f->gameObject()->SetActive(false);
        if (whenHidden) whenHidden();
    };
}

} // namespace

glm::vec2 UITweenAnimations::ScreenSizeVector() {
    auto& s = StoredScreenSize();
    if (!s) s = glm::vec2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    return *s;
}

void UITweenAnimations::ResetScreenSize() { StoredScreenSize().reset(); }

// Degrees run counterclockwise from the right, so that an offset of length d along x can be turned
// towards the chosen side.
float UITweenAnimations::DirectionAngle(SlideAnimationDirection direction) {
    switch (direction) {
    case SlideAnimationDirection::BottomLeft: return 225.0f;
    case SlideAnimationDirection::Left: return 180.0f;
    case SlideAnimationDirection::TopLeft: return 135.0f;
    case SlideAnimationDirection::Top: return 90.0f;
    case SlideAnimationDirection::TopRight: return 45.0f;
    case SlideAnimationDirection::Right: return 0.0f;
    case SlideAnimationDirection::BottomRight: return 315.0f;
    case SlideAnimationDirection::Bottom: return 270.0f;
    }
    return 0.0f;
}

glm::vec2 UITweenAnimations::SlideOffset(SlideAnimationDirection direction) {
    // The screen's diagonal is at least as long as either side, so one distance serves all
    // directions. A 600 by 800 screen gives 1000, and Left turns (1000, 0) into (-1000, 0).
    const float d = glm::length(ScreenSizeVector());
    return VeryAdvancedMath::RotateVector2ForDegrees({d, 0.0f}, DirectionAngle(direction));
}

void UITweenAnimations::DoAnimate(TvkUIFrameBase* frame, float duration, bool isOpening,
                                  std::function<void()> before, std::function<void()> after, AnimationTypes type,
                                  engine::Ease ease) {
    if (!frame) return;
    ScreenSizeVector();
    // Runs before the frame is made active, so an opening frame can reset its content unseen.
    if (before) before();
    switch (type) {
    case AnimationTypes::None: Instant(frame, isOpening, after); break;
    case AnimationTypes::ShrinkToCenter: Shrink(frame, duration, isOpening, std::move(after), ease); break;
    case AnimationTypes::FadeInOut: Fade(frame, duration, isOpening, std::move(after), ease); break;
    case AnimationTypes::SlideLeft: Slide(frame, duration, isOpening, std::move(after), SlideAnimationDirection::Left, ease); break;
    case AnimationTypes::SlideTop: Slide(frame, duration, isOpening, std::move(after), SlideAnimationDirection::Top, ease); break;
    case AnimationTypes::SlideRight:
        Slide(frame, duration, isOpening, std::move(after), SlideAnimationDirection::Right, ease);
        break;
    case AnimationTypes::SlideBottom:
        Slide(frame, duration, isOpening, std::move(after), SlideAnimationDirection::Bottom, ease);
        break;
    default:
        // A type this code does not know still shows or hides the frame and reports its end,
        // or the frame queues would wait for ever.
        Instant(frame, isOpening, after);
        break;
    }
}

void UITweenAnimations::Instant(TvkUIFrameBase* frame, bool isOpening, const std::function<void()>& after) {
    // Takes a run number although nothing is animated, so that the end of an earlier closing tween
    // does not hide the frame.
    frame->StartAnimationRun();
    // Comes before the callback, unlike in Finish: the callback may reopen this very frame, and
    // hiding it afterwards would undo that.
    frame->gameObject()->SetActive(isOpening);
    if (after) after();
}

void UITweenAnimations::Shrink(TvkUIFrameBase* frame, float duration, bool isOpening, std::function<void()> after,
                               engine::Ease ease) {
    const int run = frame->StartAnimationRun();
    engine::Object* o = frame->gameObject();
    if (isOpening) {
        // Shrunk to nothing before it is activated, so the frame does not flash at full size. A
        // closing frame starts from the scale it has.
        o->transform().SetLocalScale(glm::vec3(0.0f));
        o->SetActive(true);
    }
    engine::Tweens::Scale(o->transform(), isOpening ? 1.0f : 0.0f, duration)
        ->SetEase(ease)
        .SetUpdate(engine::TweenTime::Real)
        .OnComplete(Finish(frame, run, isOpening, std::move(after)));
}

void UITweenAnimations::Slide(TvkUIFrameBase* frame, float duration, bool isOpening, std::function<void()> after,
                              SlideAnimationDirection direction, engine::Ease ease) {
    engine::ui::RectTransform* rt = frame->RectTransform();
    // The rect is cached by Initialize. A frame without one cannot slide, so it switches at once
    // and still reports its end.
    if (!rt) {
        Instant(frame, isOpening, after);
        return;
    }
    const int run = frame->StartAnimationRun();
    const glm::vec2 offset = SlideOffset(direction);
    if (isOpening) frame->gameObject()->SetActive(true);
    rt->SetAnchoredPosition(isOpening ? offset : glm::vec2(0.0f));
    engine::ui::UITweens::AnchorPos(*rt, isOpening ? glm::vec2(0.0f) : offset, duration)
        ->SetEase(ease)
        .SetUpdate(engine::TweenTime::Real)
        .SetSnapping(false)
        .OnComplete(Finish(frame, run, isOpening, std::move(after)));
}

void UITweenAnimations::Fade(TvkUIFrameBase* frame, float duration, bool isOpening, std::function<void()> after,
                             engine::Ease ease) {
    const int run = frame->StartAnimationRun();
    engine::Object* o = frame->gameObject();
    auto* group = o->GetComponent<engine::ui::CanvasGroup>();
    // The group is added on the first fade and found again on later ones.
    if (!group) group = o->AddComponent<engine::ui::CanvasGroup>();
    if (isOpening) {
        group->SetAlpha(0.0f);
        o->SetActive(true);
    }
    engine::Ref<engine::ui::CanvasGroup> ref(group);
    // A hidden frame is left opaque, so that an opening of another kind shows it.
    auto opaque = [ref] {
        if (auto* g = ref.Get()) g->SetAlpha(1.0f);
    };
    engine::ui::UITweens::Fade(*group, isOpening ? 1.0f : 0.0f, duration)
        ->SetEase(ease)
        .SetUpdate(engine::TweenTime::Real)
        .OnComplete(Finish(frame, run, isOpening, std::move(after), opaque));
}

} // namespace varnok
