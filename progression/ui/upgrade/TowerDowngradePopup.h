#pragma once

#include "core/ui/TvkPopupBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

#include <functional>
#include <memory>

namespace engine::ui {
class Button;
}

namespace varnok {

class DowngradePopupTowerElement;
class TowerDowngradePopupParams;

// Asks whether to take a tower card back to level 1: the card now and after, and everything
// its level-ups cost, which comes back. It opens at once over the upgrade popup.
class TowerDowngradePopup : public TvkPopupBase {
public:
    std::string ContextKey() const override { return "TowerDowngradePopup"; }
    std::string TypeName() const override { return "TowerDowngradePopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoAfterClosing() override;

    void OnCancelButtonClicked() { Close(); }
    void OnAcceptButtonClicked();

    const ItemIndicatorSet& ActiveItemIndicators() const { return _activeItemIndicators; }
    static engine::Object* Build(engine::Object* parent);

    engine::Ref<engine::ui::Button> _cancelButton;
    engine::Ref<engine::ui::Button> _acceptButton;
    engine::Ref<DowngradePopupTowerElement> _currentTowerIndicatorElement;
    engine::Ref<DowngradePopupTowerElement> _resultTowerIndicatorElement;
    engine::Ref<engine::Object> _itemIndicatorsContent;

private:
    bool Fill();

    std::shared_ptr<TowerDowngradePopupParams> _parameters;
    std::function<void()> _acceptButtonAction;
    ItemIndicatorSet _activeItemIndicators;
    bool _viewReady = false;
    engine::ConnectionList _buttonConnections;
};

} // namespace varnok
