/*
 * Builds the inventory tab's object tree and keeps its deck strip, reserve and blueprints in step
 * with the save. Build makes the hidden tree and wires the references; InitializeAreas starts the
 * areas once save and configuration are there, and is tried again when the tab opens. While the
 * tab is open, upgrades, downgrades, merges and deck changes arrive as events that end in
 * RefreshTab, which has the areas redraw themselves. The handlers are connected after the areas
 * have started and dropped when the tab closes.
 */
#include "progression/ui/inventory/InventoryTab.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/inventory/BlueprintsInventoryDisplayManager.h"
#include "progression/ui/inventory/InventoryItemPool.h"
#include "progression/ui/inventory/InventoryLayout.h"
#include "progression/ui/inventory/InventorySortButton.h"
#include "progression/ui/inventory/InventoryTabTowerSelectionAreaControllerElement.h"
#include "progression/ui/inventory/InventoryTabTowerSelectionElement.h"
#include "progression/ui/inventory/OwnedTowerCard.h"
#include "progression/ui/inventory/TowerCardsInventoryDisplayManager.h"
#include "progression/ui/merge/TowerItemMergeButton.h"
#include "progression/ui/merge/TowerItemMergeScreen.h"
#include "progression/ui/upgrade/TowerUpgradePopup.h"

namespace varnok {

engine::Event<> InventoryTab::ATowerAddedOnDeck;

namespace {

// The cards are read from the save and the configuration; a start-up that failed has neither.
bool HasCollection() {
    // The && chain tests each pointer before using it. UpdateSelectedDeckView dereferences the
    // player controller without a check of its own, so the areas must not be started or refreshed
    // until this has returned true.
    const PlayerDataController* player = PlayerDataController::Instance();
    const GameConfiguration* config = GameConfiguration::Instance();
    return player && player->HasPlayerData() && config && config->IsLoaded();
}

} // namespace

// Without a save or configuration the areas stay unstarted here, and DoOnTabOpened makes the next
// attempt.
void InventoryTab::Initialize() {
    MainMenuTabBase::Initialize();
    InitializeAreas();
}

void InventoryTab::InitializeAreas() {
    if (_areasInitialized || !HasCollection()) return;
    // Set before the areas start, because the closing RefreshTab returns at once while the flag is
    // false. It also turns later calls into no-ops, so the areas are not started twice.
    _areasInitialized = true;
    if (auto* deck = _inventoryTabTowerSelectionAreaControllerElement.Get()) deck->Initialize();
    if (auto* reserve = _deckCardsInventoryDisplayManager.Get()) reserve->Initialize();
    if (auto* blueprints = _blueprintsInventoryDisplayManager.Get()) blueprints->Initialize();
    if (auto* merge = _towerItemMergeButton.Get()) {
        // The screen is looked up at each press, not captured, so a press does nothing while the
        // reference is empty.
        merge->Initialize([this] {
            if (auto* screen = _towerItemMergeScreen.Get()) screen->Show();
        });
    }
    RefreshTab();
}

// Does nothing before the areas are started, so a handler may call it at any time. A missing area
// is skipped and the others still refresh.
void InventoryTab::RefreshTab() {
    if (!_areasInitialized) return;
    if (auto* deck = _inventoryTabTowerSelectionAreaControllerElement.Get()) deck->RefreshManager();
    if (auto* reserve = _deckCardsInventoryDisplayManager.Get()) reserve->RefreshManager();
    if (auto* blueprints = _blueprintsInventoryDisplayManager.Get()) blueprints->RefreshManager();
}

// Tries the start again first, for a tab whose Initialize found no save. If there is still none,
// it returns before Subscribe, so no handler can run over unstarted areas.
void InventoryTab::DoOnTabOpened() {
    InitializeAreas();
    if (!_areasInitialized) return;
    if (auto* deck = _inventoryTabTowerSelectionAreaControllerElement.Get()) deck->OnTabOpened();
    if (auto* reserve = _deckCardsInventoryDisplayManager.Get()) reserve->OnTabOpened();
    if (auto* blueprints = _blueprintsInventoryDisplayManager.Get()) blueprints->OnTabOpened();
    Subscribe();
}

// The handlers go first, so a merge event raised while the screen closes would no longer refresh a
// tab that is being left.
void InventoryTab::DoOnTabClosed() {
    UnSubscribe();
    if (auto* screen = _towerItemMergeScreen.Get()) screen->Close();
}

void InventoryTab::Subscribe() {
    MainMenuTabBase::Subscribe();
    // Registered once however often the tab opens, so each event is handled once.
    if (_subscribed) return;
    _subscribed = true;
    // The popup's events are static and need no popup object; the ones below belong to objects of
    // this tab and are skipped when the reference is empty. The lambdas capture this, so the
    // connections must not outlive the tab.
    _handlers.Add(TowerUpgradePopup::ATowerUpgraded.Subscribe([this] { RefreshTab(); }));
    _handlers.Add(TowerUpgradePopup::ATowerDowngraded.Subscribe([this] { RefreshTab(); }));
    if (auto* screen = _towerItemMergeScreen.Get()) _handlers.Add(screen->AMergeOccured.Subscribe([this] { RefreshTab(); }));
    if (auto* reserve = _deckCardsInventoryDisplayManager.Get()) {
        _handlers.Add(reserve->ATowerSelectedForDeck.Subscribe([this](OwnedTowerCard* card) { OnATowerSelectedForDeck(card); }));
    }
    if (auto* deck = _inventoryTabTowerSelectionAreaControllerElement.Get()) {
        _handlers.Add(deck->ATowerRemovedFromDeck.Subscribe([this] { OnATowerRemovedFromDeck(); }));
    }
}

// The flag is cleared together with the list. Left set, it would make the next Subscribe return
// early, and the reopened tab would miss these events.
void InventoryTab::UnSubscribe() {
    MainMenuTabBase::UnSubscribe();
    _handlers.DisconnectAll();
    _subscribed = false;
}

// The ids are read from the card before RefreshTab, which may rebuild the reserve the card belongs
// to. The refresh redraws the strip by the slots in the save, whichever place TryAddCardToTheDeck
// filled on screen. Listeners of ATowerAddedOnDeck run last and find the redrawn tab.
void InventoryTab::OnATowerSelectedForDeck(OwnedTowerCard* card) {
    if (!card) return;
    if (auto* deck = _inventoryTabTowerSelectionAreaControllerElement.Get()) deck->TryAddCardToTheDeck(card->ItemInstanceId(), card->BuildingId());
    RefreshTab();
    ATowerAddedOnDeck.Raise();
}

OwnedTowerCard* InventoryTab::GetMachinegunCard() const {
    auto* deck = _inventoryTabTowerSelectionAreaControllerElement.Get();
    return deck ? deck->GetMachinegunCard() : nullptr;
}

OwnedTowerCard* InventoryTab::GetFirstTowerInReserve() const {
    auto* reserve = _deckCardsInventoryDisplayManager.Get();
    return reserve ? reserve->GetFirstTowerInReserve() : nullptr;
}

namespace {

// Adds a row of fixed height to the column. Preferred and minimum height get the same value, which
// leaves the layout no smaller height to shrink the row to.
engine::ui::RectTransform* Section(engine::Object* content, const std::string& name, float height) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(content, name);
    auto* le = rt->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredHeight = height;
    le->minHeight = height;
    return rt;
}

// Returns the row and not the label, so the caller can hang more on it, as Build does with the
// merge button.
engine::Object* Title(engine::Object* content, const std::string& name, const std::string& text) {
    engine::ui::RectTransform* row = Section(content, name, InventoryLayout::SectionTitleHeight);
    MenuLook::Label(row->gameObject(), "Label", text, 28.0f, {0.0f, 0.5f}, {4.0f, 0.0f}, {300.0f, 44.0f}, MenuLook::TextColor(),
                    engine::ui::TextAnchor::MiddleLeft);
    return row->gameObject();
}

// Unlike Section this sets no height, since the number of cells is not known yet; rows follow from
// the column count. With 3 columns, for example, 7 cards take 3 rows.
engine::Object* CardGrid(engine::Object* content, const std::string& name, glm::vec2 cell, int columns) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(content, name);
    auto* grid = rt->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = InventoryLayout::CardSpacing;
    grid->constraintCount = columns;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    return rt->gameObject();
}

} // namespace

InventoryTab* InventoryTab::Build(engine::Object* parent) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "InventoryTab");
    rt->Stretch();
    engine::Object* root = rt->gameObject();
    // The tree is put together while inactive, and nothing below switches it on; showing the tab
    // is left to other code.
    root->SetActive(false);
    auto* tab = root->AddComponent<InventoryTab>();

    engine::ui::ScrollRect* scroll = engine::ui::Widgets::CreateScrollView(root, "ScrollView", 10.0f);
    scroll->gameObject()->GetComponent<engine::ui::RectTransform>()->Stretch();
    scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
    tab->_scrollView.Reset(scroll);
    engine::ui::RectTransform* contentRt = scroll->Content();
    engine::Object* content = contentRt->gameObject();
    // The column stacks its children in the order they are created below, so moving a Title,
    // Section or CardGrid call moves that area on screen.
    auto* column = content->GetComponent<engine::ui::VerticalLayoutGroup>();
    column->padding = {InventoryLayout::SidePadding, InventoryLayout::SidePadding, 14.0f, InventoryLayout::BottomRoom};

    engine::Object* deckTitle = Title(content, "DeckTitle", "Deck");
    TowerItemMergeButton* mergeButton = TowerItemMergeButton::Build(deckTitle);
    // Anchored to the middle of the row's right edge, opposite the label, which starts 4 units
    // from the left edge.
    mergeButton->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({1.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 56.0f});
    tab->_towerItemMergeButton.Reset(mergeButton);
    engine::Object* deckGrid = CardGrid(content, "DeckStrip", InventoryLayout::CardSize, InventoryLayout::CardColumns);
    auto* deck = deckGrid->AddComponent<InventoryTabTowerSelectionAreaControllerElement>();
    tab->_inventoryTabTowerSelectionAreaControllerElement.Reset(deck);

    engine::ui::RectTransform* toolbar = Section(content, "Toolbar", InventoryLayout::ToolbarHeight);
    InventorySortButton* sort = InventorySortButton::Build(toolbar->gameObject());
    MenuLook::Label(toolbar->gameObject(), "ReserveTitle", "Reserve", 28.0f, {0.0f, 0.5f}, {4.0f, 0.0f}, {200.0f, 44.0f},
                    MenuLook::TextColor(), engine::ui::TextAnchor::MiddleLeft);
    sort->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({1.0f, 0.5f}, {0.0f, 0.0f}, {190.0f, 60.0f});

    engine::Object* owned = CardGrid(content, "OwnedTowerCards", InventoryLayout::CardSize, InventoryLayout::CardColumns);
    engine::Object* locked = CardGrid(content, "LockedTowerCards", InventoryLayout::CardSize, InventoryLayout::CardColumns);
    Title(content, "BlueprintsTitle", "Blueprints");
    // One number gives a square cell. The same number goes into _indicatorSize below, so indicator
    // and cell keep the same size.
    engine::Object* blueprintsGrid =
        CardGrid(content, "Blueprints", glm::vec2(InventoryLayout::BlueprintSize), InventoryLayout::BlueprintColumns);
    blueprintsGrid->GetComponent<engine::ui::GridLayoutGroup>()->spacing = {14.0f, 14.0f};

    // Open card menus hang here, above every card of the tab.
    engine::ui::RectTransform* menuLayer = engine::ui::Widgets::CreateRect(content, "CardMenuLayer");
    menuLayer->Stretch();
    // Without ignoreLayout the column would place the layer as one more row and undo the Stretch.
    // As the last child of the content it is drawn over the cards, and it scrolls with them, so an
    // open menu stays beside its card.
    menuLayer->gameObject()->AddComponent<engine::ui::LayoutElement>()->ignoreLayout = true;

    engine::ui::RectTransform* poolRt = engine::ui::Widgets::CreateRect(root, "InventoryItemPool");
    poolRt->gameObject()->AddComponent<engine::ui::LayoutElement>()->ignoreLayout = true;
    auto* pool = poolRt->gameObject()->AddComponent<InventoryItemPool>();
    pool->_menuLayer.Reset(menuLayer->gameObject());

    // A place's position in _towerSelectionElements is its deck slot number, because
    // UpdateSelectedDeckView indexes the vector with the saved slot. Six places cover slots 0 to
    // 5, and a saved slot 6 would be skipped.
    for (int i = 0; i < 6; ++i) {
        InventoryTabTowerSelectionElement* place = InventoryTabTowerSelectionElement::Build(deckGrid);
        // Without a layer, ToggleMenu would hang the open menu on the card's grandparent, here the
        // deck grid, and the sections created after that grid would be drawn over it.
        place->TowerCard()->_menuLayer.Reset(menuLayer->gameObject());
        deck->_towerSelectionElements.emplace_back(place);
    }

    // The reserve and blueprint managers sit on the root beside the tab component. Adding them
    // does not start them; InitializeAreas does, and by then the references set below must be in
    // place.
    auto* reserve = root->AddComponent<TowerCardsInventoryDisplayManager>();
    reserve->_ownedTowerCardsContentParent.Reset(owned);
    reserve->_lockedTowerCardsContentParent.Reset(locked);
    reserve->_inventorySortButton.Reset(sort);
    reserve->_inventoryItemPool.Reset(pool);
    tab->_deckCardsInventoryDisplayManager.Reset(reserve);

    auto* blueprints = root->AddComponent<BlueprintsInventoryDisplayManager>();
    blueprints->_blueprintsContentParent.Reset(blueprintsGrid);
    blueprints->_indicatorSize = InventoryLayout::BlueprintSize;
    tab->_blueprintsInventoryDisplayManager.Reset(blueprints);

    // The merge screen lies over the whole tab while shown.
    tab->_towerItemMergeScreen.Reset(TowerItemMergeScreen::Build(root));
    return tab;
}

} // namespace varnok
