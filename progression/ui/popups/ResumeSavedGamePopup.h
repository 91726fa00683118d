#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

namespace varnok {

// Offers to go back into the battle the game was closed in, or to give it up.
class ResumeSavedGamePopup : public TvkPopupBase {
public:
    engine::Ref<engine::ui::Button> _continueLevelButton;
    engine::Ref<engine::ui::Button> _cancelButtonButton;

    std::string ContextKey() const override { return "ResumeSavedGamePopup"; }
    std::string TypeName() const override { return "ResumeSavedGamePopup"; }
    void Initialize() override;
    void OnContinueLevelButtonClicked();
    void OnCancelButtonClicked();

    static engine::Object* Build(engine::Object* parent);

private:
    engine::ConnectionList _buttons;
};

} // namespace varnok
