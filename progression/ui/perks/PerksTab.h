#pragma once

#include "engine/Ref.h"
#include "progression/ui/mainmenu/MainMenuTabBase.h"

#include <vector>

namespace engine::ui {
class RectTransform;
class ScrollRect;
} // namespace engine::ui

namespace varnok {

class CoinElement;
class ConnectorElement;
class GemElement;
class PerkDetailPopup;
class PerkElement;

// The perk tab: two chains of perks growing upward from the bottom of a scrolled column, coins
// on the left and gems on the right, each perk lit once owned and hinted while it can be
// bought; pressing one shows its bubble with the buy button.
class PerksTab : public MainMenuTabBase {
public:
    engine::Ref<CoinElement> _firstCoinElementInScene;
    engine::Ref<GemElement> _firstGemElementInScene;
    engine::Ref<engine::ui::RectTransform> _scrollViewContent;
    engine::Ref<engine::ui::ScrollRect> _scrollView;
    engine::Ref<PerkDetailPopup> _perkDetailPopup;

    void Initialize() override;
    void RefreshView();
    void OnPerkElementClicked(PerkElement* element);

    // A connector of the column placed above `element`, drawn behind its siblings.
    ConnectorElement* AddConnector(PerkElement& element, bool isRightColumn);
    // A new element of the column placed above `connector`.
    template <class T> T* AddPerkElement(ConnectorElement& connector);

    const std::vector<engine::Ref<PerkElement>>& PerkElements() const { return _perkElements; }
    std::string TypeName() const override { return "PerksTab"; }
    static PerksTab* Build(engine::Object* parent);

protected:
    // Coins and perks change between visits (a battle, the shop), so the hints are read again.
    void DoOnTabOpened() override;
    void DoOnTabClosed() override { _hasFocus = false; }
    void Update() override;

private:
    template <class T> void BuildColumn(T& first, bool rightColumn, int connectorCount);
    void OnPerkBought();

    std::vector<engine::Ref<PerkElement>> _perkElements;
    bool _initializedBefore = false;
    bool _hasFocus = false;
};

} // namespace varnok
