#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

// Stops the battle while it is open: resume goes back at the chosen speed, quit leaves for the
// main menu (and drops the saved unfinished level with the battle panel).
class PauseGamePopup : public TvkPopupBase {
public:
    engine::Ref<engine::ui::Button> _quitLevelButton;
    engine::Ref<engine::ui::Button> _resuemLevelButton;
    engine::Ref<engine::ui::Text> _levelAndWaveText;

    std::string ContextKey() const override { return "PauseGamePopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterClosing() override;

    std::string TypeName() const override { return "PauseGamePopup"; }
    static engine::Object* Build(engine::Object* parent);

private:
    engine::ConnectionList _clicks;
};

} // namespace varnok
