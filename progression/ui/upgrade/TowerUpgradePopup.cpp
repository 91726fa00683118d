/*
 * Shows one owned tower card and carries out its upgrade or downgrade through UpgradeManager.
 * DoBeforeOpening takes the card's instance id from the parameters and SetupView fills the name,
 * stats, tier bonuses and price; if that fails, _viewReady stays false and DoAfterOpening closes
 * the popup. An upgrade happens in place and ends in RefreshView. A downgrade first opens
 * TowerDowngradePopup, which calls DowngradeTower back once the player accepts. Level and stats
 * are read again from the inventory on each refresh, so no copy of them is kept here.
 */
#include "progression/ui/upgrade/TowerUpgradePopup.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/TvkFrameRegistry.h"
#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/parameters/TowerDowngradePopupParams.h"
#include "progression/parameters/TowerUpgradePopupParameters.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/popups/MenuPopupLook.h"
#include "progression/ui/upgrade/TierSkillDescriptionElement.h"
#include "progression/ui/upgrade/TowerStatElement.h"
#include "progression/ui/upgrade/UpgradePopupParts.h"
#include "progression/ui/upgrade/UpgradeLayout.h"
#include "progression/ui/widgets/ItemIndicator.h"
#include "progression/upgrades/UpgradeManager.h"

#include <fmt/format.h>
#include <stdexcept>

namespace varnok {

// Static, so listeners can subscribe without having a popup instance. The closing event is raised
// on every closing, also when the view was not ready and the opening event was never raised.
engine::Event<BuildingId> TowerUpgradePopup::PopupOpenedForTutorial;
engine::Event<> TowerUpgradePopup::PopupClosedForTutorial;
engine::Event<> TowerUpgradePopup::ATowerUpgraded;
engine::Event<> TowerUpgradePopup::ATowerUpgradedForTutorial;
engine::Event<> TowerUpgradePopup::ATowerDowngraded;

namespace {

const TvkFrameRegistration registration("TowerUpgradePopup", TvkFrameRegistry::Kind::Popup, 40, &TowerUpgradePopup::Build);

// Dereferences without a check. SetupView turns away a missing manager before the first use, and
// the upgrade and downgrade handlers return early while the view is not ready.
UpgradeManager& Upgrades() { return *UpgradeManager::Instance(); }

// Only the elements the popup has are filled; the rest of the list is reported once.
template <class Element, class F>
void FillElements(std::vector<engine::Ref<Element>>& elements, size_t count, const char* what, const BuildingId& tower, F&& fill) {
    // Element i takes entry i. With 4 elements and a count of 3, the fourth is hidden. An empty
    // reference is skipped but still uses up its index, so its entry is not shown elsewhere.
    for (size_t i = 0; i < elements.size(); ++i) {
        Element* e = elements[i].Get();
        if (!e) continue;
        if (i < count) fill(*e, i);
        else e->gameObject()->SetActive(false);
    }
    // With 4 elements and a count of 6, the first four entries are shown and the log says "4 of
    // the 6".
    if (count > elements.size()) {
        TvkLogger::LogError(fmt::format("TowerUpgradePopup shows {0} of the {1} {2} of {3}.", elements.size(), count, what, tower.ToString()));
    }
}

} // namespace

void TowerUpgradePopup::Initialize() {
    TvkPopupBase::Initialize();
    _activeItemIndicators.SetParent(_itemIndicatorGrid.Get(), UpgradeLayout::CostTileSize);
    // Clears earlier subscriptions, so that running Initialize again cannot make one click pay for
    // two upgrades.
    _buttonConnections.DisconnectAll();
    if (auto* b = _upgradeButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnUpgradeButtonClicked(); }));
    if (auto* b = _downgradeButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnDowngradeButtonClicked(); }));
    if (auto* b = _closeButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnCloseButtonClicked(); }));
}

// Gives 0 while no parameters are set. The value outlives closing, because DoAfterClosing resets
// only _frameParameters.
uint64_t TowerUpgradePopup::ItemInstanceId() const { return _towerUpgradePopupParameters ? _towerUpgradePopupParameters->ItemInstanceId() : 0; }

void TowerUpgradePopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    _towerUpgradePopupParameters = ParametersAs<TowerUpgradePopupParameters>();
    // The outcome is only remembered here; closing waits for DoAfterOpening, when the opening has
    // finished.
    _viewReady = SetupView();
}

void TowerUpgradePopup::DoAfterOpening() {
    TvkPopupBase::DoAfterOpening();
    // Returns before the event, so tutorial listeners do not hear of a popup that closes at once
    // and whose _buildingId may belong to an earlier card.
    if (!_viewReady) {
        Close();
        return;
    }
    PopupOpenedForTutorial.Raise(_buildingId);
}

void TowerUpgradePopup::DoAfterClosing() {
    TvkPopupBase::DoAfterClosing();
    _activeItemIndicators.Clear();
    // The record is spent: opened again without one, the popup shows no stale card.
    _frameParameters.reset();
    PopupClosedForTutorial.Raise();
}

bool TowerUpgradePopup::SetupView() {
    if (!_towerUpgradePopupParameters) {
        TvkLogger::LogError("TowerUpgradePopup was opened without its TowerUpgradePopupParameters; it closes.");
        return false;
    }
    const uint64_t id = _towerUpgradePopupParameters->ItemInstanceId();
    const GameConfiguration& config = *GameConfiguration::Instance();
    const TowerItemSpecification* towerItem = nullptr;
    try {
        // An std::invalid_argument from the lookup is swallowed on purpose: towerItem stays null,
        // and the check below reports an unknown id and a card that is no tower in the same way.
        const ItemId& itemId = PlayerDataController::Instance()->Inventory().GetItemIdOf(id);
        config.ItemConfiguration().TryGetItemSpecification(itemId, towerItem);
    } catch (const std::invalid_argument&) {
    }
    if (!towerItem || !UpgradeManager::Instance()) {
        TvkLogger::LogError(fmt::format("TowerUpgradePopup was opened for {0}, which is no tower card of the player; it closes.", id));
        return false;
    }
    // Must be set before the setup calls below, since the stats and tier bonuses are looked up by
    // _buildingId, and so is the tower named in the log of surplus entries.
    _buildingId = towerItem->RelatedTower;
    const TowerSpecification& tower = config.BuildingConfiguration().GetSpecificationOfTower(_buildingId);
    if (auto* t = _towerName.Get()) t->SetText(tower.Name);
    if (auto* t = _towerDescription.Get()) t->SetText(tower.Description);
    if (auto* i = _towerIcon.Get()) i->SetSprite(tower.Icon);
    SetupCurrentStats();
    SetupTierBonuses(towerItem->Id);
    RefreshView();
    return true;
}

// Runs again after each upgrade, when the card's level and possibly its right to a further upgrade
// have changed. The configuration decides which stats appear and in what order.
void TowerUpgradePopup::SetupCurrentStats() {
    const uint64_t id = ItemInstanceId();
    const StatConfiguration& stats = GameConfiguration::Instance()->StatConfiguration();
    const IReadOnlyInventoryItem& card = PlayerDataController::Instance()->Inventory().GetItem(id);
    const std::vector<Stat>& towerStats = stats.GetStatsOfTower(_buildingId);
    const bool canUpgrade = Upgrades().CanUpgrade(id);
    FillElements(_towerStatElements, towerStats.size(), "stats", _buildingId, [&](TowerStatElement& e, size_t i) {
        const StatId& statId = towerStats[i].StatId;
        // Only the id is taken from the configured stat; the value shown is calculated for this
        // card's item id and level.
        const float value = BattleStatsController::CalculateBaseStatOf(card.ItemId(), card.Level(), statId);
        // A card that cannot be upgraded gets 0, which makes SetView leave out the green part.
        const float increase = canUpgrade ? stats.GetBonusStatIncreasePerLevel(_buildingId, statId).Value : 0.0f;
        e.SetView(Stat(statId, StatType::Base, value), increase);
    });
}

// Depends on the card's item id and not on its level, so only SetupView calls it and RefreshView
// does not.
void TowerUpgradePopup::SetupTierBonuses(const ItemId& itemId) {
    const GameConfiguration& config = *GameConfiguration::Instance();
    const ItemTier tier = config.ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(itemId).Tier;
    const std::vector<TierStatBonus>& bonuses = config.StatConfiguration().GetTierBonuses(_buildingId);
    FillElements(_tierSkillDescriptions, bonuses.size(), "tier bonuses", _buildingId, [&](TierSkillDescriptionElement& e, size_t i) {
        // A bonus of the card's own tier counts as unlocked, as the comparison is strict. For a
        // card of the second tier, the first two tiers' bonuses show the tick and the third's the
        // padlock.
        e.SetView(bonuses[i].Tier, tier < bonuses[i].Tier, bonuses[i].Bonus);
    });
}

// Brings all that depends on the card's level up to date: both buttons, the price, the stats and
// the level text. It needs a valid card and an upgrade manager, as nothing here checks for them.
void TowerUpgradePopup::RefreshView() {
    const uint64_t id = ItemInstanceId();
    if (auto* b = _upgradeButton.Get()) b->SetInteractable(Upgrades().CanUpgrade(id));
    if (auto* b = _downgradeButton.Get()) b->SetInteractable(Upgrades().CanDowngrade(id));
    // The old price has to go first, since PopulateItems only adds tiles and would put the new
    // price beside it.
    _activeItemIndicators.Clear();
    PopulateItems();
    SetupCurrentStats();
    RefreshLevelText();
}

void TowerUpgradePopup::PopulateItems() {
    const auto [fragments, currency] = Upgrades().GetUpgradeRequirementsOf(ItemInstanceId());
    // The fragments are optional, while the currency tile is added in either case. The size is set
    // only on a tile that was really returned.
    if (fragments) {
        if (ItemIndicator* tile = _activeItemIndicators.AddItem(fragments->ItemId, fragments->Count)) tile->SetSize(UpgradeLayout::CostTileSize);
    }
    if (ItemIndicator* tile = _activeItemIndicators.AddResource(currency.Type(), currency.Amount())) tile->SetSize(UpgradeLayout::CostTileSize);
}

void TowerUpgradePopup::RefreshLevelText() {
    const uint64_t id = ItemInstanceId();
    const IReadOnlyInventoryItem& card = PlayerDataController::Instance()->Inventory().GetItem(id);
    // The maximum comes from the specification of the card's tier, so a card at level 3 of a tier
    // that ends at 10 reads "Level 3/10".
    const int maxLevel = GameConfiguration::Instance()->ItemConfiguration().GetSpecificationOfTier(card.ItemId()).MaxLevel;
    if (auto* t = _levelText.Get()) t->SetText(fmt::format("Level {0}/{1}", card.Level(), maxLevel));
}

void TowerUpgradePopup::OnUpgradeButtonClicked() {
    if (!_viewReady) return;
    const uint64_t id = ItemInstanceId();
    // Asks again at the click instead of relying on the button's state, and skips both the upgrade
    // and its events if the answer is no. The events follow the upgrade, so listeners see the
    // card's new state.
    if (Upgrades().CanUpgrade(id)) {
        Upgrades().UpgradeUnsafe(id);
        ATowerUpgraded.Raise();
        ATowerUpgradedForTutorial.Raise();
    }
    RefreshView();
    PlayIconScaleTweenOnUpgrade();
}

void TowerUpgradePopup::PlayIconScaleTweenOnUpgrade() {
    // A quick second click may come while the icon is still pulsing. The old tween is stopped and
    // the scale set back to 1, otherwise two tweens would drive the same scale or the new one
    // would start from a half-grown icon.
    if (_iconScaleOnUpgradeTween) _iconScaleOnUpgradeTween->Kill();
    engine::ui::Image* icon = _towerIcon.Get();
    if (!icon) return;
    icon->transform().SetLocalScale(glm::vec3(1.0f));
    _iconScaleOnUpgradeTween = engine::Tweens::Scale(icon->transform(), UpgradeLayout::IconPulseScale, UpgradeLayout::IconPulseDuration);
    // Two yoyo loops are one pulse: out to IconPulseScale and back to 1.
    _iconScaleOnUpgradeTween->SetLoops(2, engine::LoopType::Yoyo).SetLink(this);
}

void TowerUpgradePopup::OnDowngradeButtonClicked() {
    if (!_viewReady) return;
    if (TvkUIController* ui = TvkUIController::Instance()) {
        // Nothing is changed yet. The lambda travels in the parameters as the accept action and
        // runs DowngradeTower only if the player accepts; cancelling just closes the question.
        ui->OpenPopupWithParameters(std::make_shared<TowerDowngradePopupParams>(ItemInstanceId(), [this] { DowngradeTower(); }));
    }
}

// The accept action of TowerDowngradePopup, which has called its own Close before this runs. It
// closes this popup too, so the earnings popup is not opened on top of it.
void TowerUpgradePopup::DowngradeTower() {
    Close();
    // Still valid after Close, because closing leaves _towerUpgradePopupParameters in place.
    const uint64_t id = ItemInstanceId();
    // Checked again, as time has passed between the question and the answer. If it fails, no event
    // is raised and no earnings popup opens.
    if (Upgrades().CanDowngrade(id)) {
        UpgradeManager::Refund currencies;
        std::optional<ItemAndCount> fragments;
        Upgrades().Downgrade(id, currencies, fragments);
        ATowerDowngraded.Raise();
        // The list is created even without fragments, so the earnings popup gets an empty list and
        // not a null pointer.
        auto items = std::make_shared<std::vector<ItemAndCount>>();
        if (fragments) items->push_back(*fragments);
        if (TvkUIController* ui = TvkUIController::Instance()) {
            ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(currencies, items));
        }
    }
    RefreshView();
}

void TowerUpgradePopup::OnDestroy() {
    // Stops a pulse that is still running, so it does not go on scaling an icon that is being
    // destroyed.
    if (_iconScaleOnUpgradeTween) _iconScaleOnUpgradeTween->Kill();
    _iconScaleOnUpgradeTween.reset();
}

engine::Object* TowerUpgradePopup::Build(engine::Object* parent) {
    const glm::vec2 size = UpgradeLayout::PopupSize;
    auto* popup = MenuPopupLook::Create<TowerUpgradePopup>(parent, "TowerUpgradePopup", size, "");
    engine::Object* root = popup->gameObject();
    // The popup is created with an empty title, and that title text then serves as the tower's
    // name. If no such child is found, _towerName stays empty and SetupView skips the name.
    if (engine::Object* title = root->FindChild("Title")) popup->_towerName.Reset(title->GetComponent<engine::ui::Text>());
    popup->_closeButton.Reset(MenuLook::CloseButton(root));

    // The tower: its picture with the level under it, its description beside.
    engine::ui::Image* iconBack = engine::ui::Widgets::CreatePanel(root, "IconBackground", MenuLook::CardLightColor(), MenuLook::Radius);
    iconBack->rectTransform()->Place({0.0f, 1.0f}, {26.0f, -62.0f}, glm::vec2(UpgradeLayout::IconSize + 20.0f));
    iconBack->SetRaycastTarget(false);
    popup->_towerIcon.Reset(MenuLook::Picture(iconBack->gameObject(), "TowerIcon", "", {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(UpgradeLayout::IconSize)));
    popup->_levelText.Reset(MenuLook::Label(root, "LevelText", "", 26.0f, {0.0f, 1.0f}, {26.0f, -218.0f}, {UpgradeLayout::IconSize + 20.0f, 36.0f},
                                            MenuLook::AccentColor()));
    engine::ui::Text* description = MenuLook::Label(root, "TowerDescription", "", 21.0f, {1.0f, 1.0f}, {-24.0f, -66.0f}, {262.0f, 200.0f},
                                                    MenuLook::MutedColor(), engine::ui::TextAnchor::UpperLeft);
    description->SetWrap(true);
    popup->_towerDescription.Reset(description);

    // The stats in two columns, then one row per tier.
    engine::ui::RectTransform* stats = engine::ui::Widgets::CreateRect(root, "TowerStats");
    // The height is two rows of stats plus the 12 of spacing between them, so it has to change
    // together with the grid's spacing.
    stats->Place({0.5f, 1.0f}, {0.0f, -262.0f}, {size.x - 40.0f, 2 * UpgradeLayout::StatSize.y + 12.0f});
    auto* statGrid = stats->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    statGrid->cellSize = UpgradeLayout::StatSize;
    statGrid->spacing = {12.0f, 12.0f};
    statGrid->constraintCount = 2;
    statGrid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    // The order of building is the order of filling: the first element shows the tower's first
    // configured stat.
    for (int i = 0; i < UpgradeLayout::StatElements; ++i) popup->_towerStatElements.emplace_back(TowerStatElement::Build(stats->gameObject()));
    engine::ui::RectTransform* tiers = engine::ui::Widgets::CreateRect(root, "TierBonuses");
    // Room for three rows and the two gaps of 6 between them, which make up the 12.
    tiers->Place({0.5f, 1.0f}, {0.0f, -384.0f}, {UpgradeLayout::TierSize.x, 3 * UpgradeLayout::TierSize.y + 12.0f});
    auto* tierColumn = tiers->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    tierColumn->spacing = 6.0f;
    for (int i = 0; i < UpgradeLayout::TierElements; ++i) {
        popup->_tierSkillDescriptions.emplace_back(TierSkillDescriptionElement::Build(tiers->gameObject()));
    }

    // The price of the next level, then the two buttons.
    const UpgradePopupFooter footer = UpgradePopupFooter::Build(root, size.x, "Next level", 198.0f, 112.0f, UpgradeLayout::CostTileSize,
                                                                {"DowngradeButton", "Downgrade", MenuLook::BadColor()},
                                                                {"UpgradeButton", "Upgrade", MenuLook::GoodColor()}, 22.0f);
    // Initialize makes this row the parent of the price tiles, and the two buttons get their
    // handlers there too, so these references must be set before it runs.
    popup->_itemIndicatorGrid.Reset(footer.tileRow);
    popup->_downgradeButton.Reset(footer.left);
    popup->_upgradeButton.Reset(footer.right);
    return root;
}

} // namespace varnok
