/*
 * Runs a fade to black and back as one sequence. The image darkens, the first callback runs while
 * the screen is covered, the image clears, and then the object hides itself before the second
 * callback runs. A new transition kills the one in progress.
 */
#include "core/ui/CrossfadeBehaviour.h"

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace varnok {

bool CrossfadeBehaviour::Running() const { return _transitionSequence && _transitionSequence->IsActive(); }

void CrossfadeBehaviour::DoTransition(std::function<void()> enabled, std::function<void()> disabled) {
    if (_transitionSequence) _transitionSequence->Kill();
    engine::ui::Image* image = blackenImage.Get();
    // An interrupted transition may have left the image partly black.
    if (image) image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    gameObject()->SetActive(true);
    auto seq = engine::Tweens::NewSequence();
    seq->SetLink(gameObject());
    // Without an image, intervals of the same length keep the callbacks on time.
    if (image) seq->Append(engine::ui::UITweens::Fade(*image, 1.0f, CrossfadeInDuration)->SetEase(engine::Ease::Linear).Ptr());
    else seq->AppendInterval(CrossfadeInDuration);
    seq->AppendCallback([enabled = std::move(enabled)] {
        if (enabled) enabled();
    });
    if (image) seq->Append(engine::ui::UITweens::Fade(*image, 0.0f, CrossfadeOutDuration)->SetEase(engine::Ease::Linear).Ptr());
    else seq->AppendInterval(CrossfadeOutDuration);
    engine::Ref<engine::Object> self(gameObject());
    seq->AppendCallback([self, disabled = std::move(disabled)] {
        // The object may be gone by now; the caller's callback still runs.
        if (engine::Object* o = self.Get()) o->SetActive(false);
        if (disabled) disabled();
    });
    _transitionSequence = seq;
}

void CrossfadeBehaviour::OnDestroy() {
    if (_transitionSequence) _transitionSequence->Kill();
}

} // namespace varnok
