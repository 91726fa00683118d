#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <vector>

namespace engine::ui {
class Button;
}

namespace varnok {

class RateUsStarBehaviour;

// Asks the player to rate the game in the store: the review flow is prepared before the
// popup shows and launched when the player agrees.
class RateUsPopup : public TvkPopupBase {
public:
    engine::Ref<engine::ui::Button> _continueToReviewButton;
    engine::Ref<engine::ui::Button> _cancelButton;
    std::vector<engine::Ref<RateUsStarBehaviour>> _stars;

    std::string ContextKey() const override { return "RateUsPopup"; }
    std::string TypeName() const override { return "RateUsPopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoAfterClosing() override;
    void OnContinueToReviewButtonClicked();
    void OnCancelButtonClicked();
    void ToggleStarsAnimation(bool isEnabled);

    static engine::Object* Build(engine::Object* parent);

private:
    engine::ConnectionList _buttons;
};

} // namespace varnok
