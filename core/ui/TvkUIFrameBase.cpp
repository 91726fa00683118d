/*
 * Runs a screen's opening and closing by handing its Do... steps to DoAnimate, which calls the
 * first before the animation and the second at its end. Those steps raise the events the
 * controller follows.
 */
#include "core/ui/TvkUIFrameBase.h"

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace varnok {

void TvkUIFrameBase::Open(std::shared_ptr<TvkFrameParameterBase> record) {
    if (record) _frameParameters = std::move(record);
    _openedLast = true;
    UITweenAnimations::DoAnimate(
        this, openingAnimationDuration, true, [this] { DoBeforeOpening(); }, [this] { DoAfterOpening(); },
        OpeningAnimationType, openingEaseType);
}

void TvkUIFrameBase::Close() {
    // Set before animating, because without an animation Closed is raised inside DoAnimate, and
    // the controller reads OpenedLast there.
    _openedLast = false;
    UITweenAnimations::DoAnimate(
        this, closingAnimationDuration, false, [this] { DoBeforeClosing(); }, [this] { DoAfterClosing(); },
        ClosingAnimationType, closingEaseType);
}

void TvkUIFrameBase::Initialize() { _rectTransform.Reset(gameObject()->GetComponent<engine::ui::RectTransform>()); }

void TvkUIFrameBase::DoBeforeOpening() {
    ResetFrame();
    OpenStarted.Raise();
}

void TvkUIFrameBase::DoBeforeClosing() { CloseStarted.Raise(); }
void TvkUIFrameBase::DoAfterOpening() { Opened.Raise(); }
void TvkUIFrameBase::DoAfterClosing() { Closed.Raise(); }

} // namespace varnok
