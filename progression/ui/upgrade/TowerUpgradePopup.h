#pragma once

#include "core/ui/TvkPopupBase.h"
#include "data/ids/BuildingId.h"
#include "data/ids/ItemId.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

#include <memory>
#include <vector>

namespace engine {
class Tweener;
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class TierSkillDescriptionElement;
class TowerStatElement;
class TowerUpgradePopupParameters;

// One owned tower card in detail: what the tower does, its stats and what the next level adds,
// each tier's bonuses, and the price of the next level with the button that pays it. Its
// downgrade button asks, over it, whether to take the card back to level 1 for a refund.
class TowerUpgradePopup : public TvkPopupBase {
public:
    static engine::Event<BuildingId> PopupOpenedForTutorial;
    static engine::Event<> PopupClosedForTutorial;
    static engine::Event<> ATowerUpgraded;
    static engine::Event<> ATowerUpgradedForTutorial;
    static engine::Event<> ATowerDowngraded;

    std::string ContextKey() const override { return "TowerUpgradePopup"; }
    std::string TypeName() const override { return "TowerUpgradePopup"; }
    void Initialize() override;
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoAfterClosing() override;

    void OnUpgradeButtonClicked();
    void OnDowngradeButtonClicked();
    void OnCloseButtonClicked() { Close(); }
    void DowngradeTower();
    void RefreshView();

    uint64_t ItemInstanceId() const;
    const ItemIndicatorSet& ActiveItemIndicators() const { return _activeItemIndicators; }
    static engine::Object* Build(engine::Object* parent);

    engine::Ref<engine::ui::Button> _upgradeButton;
    engine::Ref<engine::ui::Button> _downgradeButton;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::Object> _itemIndicatorGrid;
    engine::Ref<engine::ui::Text> _towerName;
    engine::Ref<engine::ui::Text> _towerDescription;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Image> _towerIcon;
    std::vector<engine::Ref<TierSkillDescriptionElement>> _tierSkillDescriptions;
    std::vector<engine::Ref<TowerStatElement>> _towerStatElements;

protected:
    void OnDestroy() override;

private:
    // False, logged, when the record names no tower card the player owns.
    bool SetupView();
    void SetupCurrentStats();
    void SetupTierBonuses(const ItemId& itemId);
    void PopulateItems();
    void RefreshLevelText();
    void PlayIconScaleTweenOnUpgrade();

    ItemIndicatorSet _activeItemIndicators;
    std::shared_ptr<TowerUpgradePopupParameters> _towerUpgradePopupParameters;
    std::shared_ptr<engine::Tweener> _iconScaleOnUpgradeTween;
    BuildingId _buildingId;
    bool _viewReady = false;
    engine::ConnectionList _buttonConnections;
};

} // namespace varnok
