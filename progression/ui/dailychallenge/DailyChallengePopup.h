#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace varnok {

class TowerSelectionElement;

// The daily challenge's door: the towers to take into today's challenge, one per slot, the
// time left until the next challenge, and the start.
class DailyChallengePopup : public TvkPopupBase {
public:
    engine::Ref<engine::ui::Button> _startChallengeButton;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Text> _remainingTimeText;
    // In screen order; the first as many as the deck holds cards are open.
    std::vector<engine::Ref<TowerSelectionElement>> _towerSelectionElements;

    std::string ContextKey() const override { return "DailyChallengePopup"; }
    std::string TypeName() const override { return "DailyChallengePopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void Update() override { UpdateRemainingTime(); }
    void UpdateRemainingTime();
    void OnStartChallengeButtonClicked();

    static engine::Object* Build(engine::Object* parent);

private:
    void SetupSlots();

    engine::ConnectionList _buttons;
};

} // namespace varnok
