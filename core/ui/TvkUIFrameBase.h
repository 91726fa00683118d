#pragma once

#include "core/ui/TvkFrameParameterBase.h"
#include "core/ui/UITweenAnimations.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"

#include <memory>

namespace engine::ui {
class RectTransform;
}

namespace varnok {

// Base of every screen. A frame is a UI object under the UI controller, hidden until it is
// opened; Open and Close run its animations and raise its four events. Frames override the
// Do... steps and call the base version.
class TvkUIFrameBase : public engine::Component {
public:
    engine::Event<> OpenStarted;
    engine::Event<> Opened;
    engine::Event<> CloseStarted;
    engine::Event<> Closed;

    UITweenAnimations::AnimationTypes OpeningAnimationType = UITweenAnimations::AnimationTypes::None;
    UITweenAnimations::AnimationTypes ClosingAnimationType = UITweenAnimations::AnimationTypes::None;
    engine::Ease openingEaseType = engine::Ease::Linear;
    engine::Ease closingEaseType = engine::Ease::Linear;
    float openingAnimationDuration = 0.2f;
    float closingAnimationDuration = 0.2f;

    // Keeps the record when one is given (without one the earlier record stays), then opens.
    void Open(std::shared_ptr<TvkFrameParameterBase> record = nullptr);
    void Close();

    virtual void Initialize();
    virtual void DoBeforeOpening();
    virtual void DoBeforeClosing();
    virtual void DoAfterOpening();
    virtual void DoAfterClosing();
    virtual void ResetFrame() {}

    engine::ui::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    const std::shared_ptr<TvkFrameParameterBase>& FrameParameters() const { return _frameParameters; }
    // The record when it is of the frame's own kind of parameters, else null.
    template <class P> std::shared_ptr<P> ParametersAs() const { return std::dynamic_pointer_cast<P>(_frameParameters); }

    // Counts the animations started on this frame; the tail of one that is no longer the
    // latest leaves the frame as the newer one wants it.
    int AnimationRun() const { return _animationRun; }
    int StartAnimationRun() { return ++_animationRun; }
    // Whether the latest request was Open: the end of a close that was overtaken by an
    // opening still raises Closed, and the controller must not take the frame down for it.
    bool OpenedLast() const { return _openedLast; }

protected:
    std::shared_ptr<TvkFrameParameterBase> _frameParameters;
    engine::Ref<engine::ui::RectTransform> _rectTransform;

private:
    int _animationRun = 0;
    bool _openedLast = false;
};

} // namespace varnok
