#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "progression/ui/mainmenu/MainMenuTabBase.h"

namespace engine::ui {
class ScrollRect;
}

namespace varnok {

class BlueprintsInventoryDisplayManager;
class InventoryTabTowerSelectionAreaControllerElement;
class OwnedTowerCard;
class TowerCardsInventoryDisplayManager;
class TowerItemMergeButton;
class TowerItemMergeScreen;

// The tower cards: the deck strip on top, the reserve in the chosen order with the locked
// kinds after it, and the blueprints. Every change of a card or of the deck rebuilds all three
// from the save.
class InventoryTab : public MainMenuTabBase {
public:
    // After a reserve card's add-to-deck button was handled (the menu tutorial).
    static engine::Event<> ATowerAddedOnDeck;

    void Initialize() override;
    void RefreshTab();

    // The menu tutorial's pointers.
    OwnedTowerCard* GetMachinegunCard() const;
    OwnedTowerCard* GetFirstTowerInReserve() const;

    InventoryTabTowerSelectionAreaControllerElement* DeckStrip() const { return _inventoryTabTowerSelectionAreaControllerElement.Get(); }
    TowerCardsInventoryDisplayManager* Reserve() const { return _deckCardsInventoryDisplayManager.Get(); }
    BlueprintsInventoryDisplayManager* Blueprints() const { return _blueprintsInventoryDisplayManager.Get(); }
    std::string TypeName() const override { return "InventoryTab"; }
    static InventoryTab* Build(engine::Object* parent);

    engine::Ref<InventoryTabTowerSelectionAreaControllerElement> _inventoryTabTowerSelectionAreaControllerElement;
    engine::Ref<TowerCardsInventoryDisplayManager> _deckCardsInventoryDisplayManager;
    engine::Ref<BlueprintsInventoryDisplayManager> _blueprintsInventoryDisplayManager;
    engine::Ref<TowerItemMergeButton> _towerItemMergeButton;
    engine::Ref<TowerItemMergeScreen> _towerItemMergeScreen;
    engine::Ref<engine::ui::ScrollRect> _scrollView;

protected:
    void DoOnTabOpened() override;
    void DoOnTabClosed() override;
    void Subscribe() override;
    void UnSubscribe() override;

private:
    // Once, as soon as there is a save to show.
    void InitializeAreas();
    void OnATowerSelectedForDeck(OwnedTowerCard* card);
    void OnATowerRemovedFromDeck() { RefreshTab(); }

    engine::ConnectionList _handlers;
    bool _subscribed = false;
    bool _areasInitialized = false;
};

} // namespace varnok
