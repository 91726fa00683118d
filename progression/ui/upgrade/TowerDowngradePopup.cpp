/*
 * Shows a tower card before and after a downgrade, with the refund, and runs a callback when the
 * player accepts. The card id and the callback come in through the popup's parameters.
 * DoBeforeOpening reads them and lets Fill set up the cards and refund tiles, keeping the outcome
 * in _viewReady. A failed Fill does not stop the opening; DoAfterOpening closes the popup instead.
 * The downgrade itself is not done here but in the callback, which TowerUpgradePopup supplies.
 */
#include "progression/ui/upgrade/TowerDowngradePopup.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/TvkFrameRegistry.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/parameters/TowerDowngradePopupParams.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/popups/MenuPopupLook.h"
#include "progression/ui/upgrade/DowngradePopupTowerElement.h"
#include "progression/ui/upgrade/UpgradeLayout.h"
#include "progression/ui/upgrade/UpgradePopupParts.h"
#include "progression/upgrades/UpgradeManager.h"

#include <fmt/format.h>
#include <stdexcept>

namespace varnok {

namespace {
// Constructed during static initialisation, which hands the registry the popup's name, its kind
// and the Build function.
const TvkFrameRegistration registration("TowerDowngradePopup", TvkFrameRegistry::Kind::Popup, 50, &TowerDowngradePopup::Build);
} // namespace

void TowerDowngradePopup::Initialize() {
    TvkPopupBase::Initialize();
    _activeItemIndicators.SetParent(_itemIndicatorsContent.Get(), UpgradeLayout::RefundTileSize);
    // Old subscriptions go first, so a second Initialize does not make one click run its handler
    // twice.
    _buttonConnections.DisconnectAll();
    if (auto* b = _cancelButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnCancelButtonClicked(); }));
    if (auto* b = _acceptButton.Get()) _buttonConnections.Add(b->Clicked.Subscribe([this] { OnAcceptButtonClicked(); }));
}

void TowerDowngradePopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    _parameters = ParametersAs<TowerDowngradePopupParams>();
    _acceptButtonAction = _parameters ? _parameters->AcceptButtonAction() : nullptr;
    // Tiles of an earlier opening are removed before Fill, which only adds tiles and may return
    // before it reaches them.
    _activeItemIndicators.Clear();
    _viewReady = Fill();
    // Nothing to accept for a card that is not there.
    if (!_viewReady) _acceptButtonAction = nullptr;
}

// Returns false, after logging, when the parameters, the upgrade system or the card are missing.
// The caller then drops the accept action and the popup closes once it has opened.
bool TowerDowngradePopup::Fill() {
    if (!_parameters) {
        TvkLogger::LogError("TowerDowngradePopup was opened without its TowerDowngradePopupParams; it closes.");
        return false;
    }
    const uint64_t id = _parameters->CurrentTowerInstanceId();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    try {
        // Thrown only to reach the catch below, so a missing manager and a card that cannot be set
        // up share one log line and one way out.
        if (!upgrades) throw std::invalid_argument("no upgrade system");
        if (auto* e = _currentTowerIndicatorElement.Get()) e->SetupAsCurrentTurret(id);
    } catch (const std::exception&) {
        TvkLogger::LogError(fmt::format("TowerDowngradePopup was opened for {0}, which is no tower card of the player; it closes.", id));
        return false;
    }
    UpgradeManager::Refund currencies;
    std::optional<ItemAndCount> fragments;
    int newLevel = 0;
    // The call fills all three variables: what comes back as currencies, the optional fragments,
    // and the level the card would have. Fragments and currencies are checked separately because
    // either may be absent.
    if (upgrades->TryGetDowngradeRefundsOf(id, currencies, fragments, newLevel)) {
        if (fragments) _activeItemIndicators.AddItem(fragments->ItemId, fragments->Count);
        if (currencies) {
            for (const auto& [type, amount] : *currencies) _activeItemIndicators.AddResource(type, amount);
        }
        if (auto* e = _resultTowerIndicatorElement.Get()) e->SetupAsDowngradedTurret(id, newLevel);
    }
    return true;
}

void TowerDowngradePopup::DoAfterOpening() {
    TvkPopupBase::DoAfterOpening();
    if (!_viewReady) Close();
}

void TowerDowngradePopup::DoAfterClosing() {
    TvkPopupBase::DoAfterClosing();
    // Drops the record so that the next opening has to bring its own. _parameters and
    // _acceptButtonAction are left alone, which lets OnAcceptButtonClicked still use the action
    // after Close.
    _frameParameters.reset();
}

void TowerDowngradePopup::OnAcceptButtonClicked() {
    // Closes before the action runs, because the action closes the upgrade popup and may open the
    // earnings popup in turn.
    Close();
    // Calls a local copy, so the running function stays alive even if the member is replaced
    // meanwhile. An empty action, as after a failed Fill, is skipped.
    if (auto action = _acceptButtonAction) action();
}

engine::Object* TowerDowngradePopup::Build(engine::Object* parent) {
    const glm::vec2 size = UpgradeLayout::DowngradePopupSize;
    auto* popup = MenuPopupLook::Create<TowerDowngradePopup>(parent, "TowerDowngradePopup", size, "Downgrade");
    engine::Object* root = popup->gameObject();
    // It asks about the upgrade popup's card, over that popup.
    popup->SetUsePopupQueue(false);

    MenuLook::Label(root, "Question", "Back to level 1? Everything its levels cost comes back.", 22.0f, {0.5f, 1.0f}, {0.0f, -62.0f},
                    {size.x - 50.0f, 56.0f}, MenuLook::MutedColor())
        ->SetWrap(true);
    DowngradePopupTowerElement* current = DowngradePopupTowerElement::Build(root, "CurrentTower");
    // The two cards sit 120 to the left and right of the centre line, with the arrow on that line
    // between them.
    current->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1.0f}, {-120.0f, -128.0f}, UpgradeLayout::DowngradeCardSize);
    DowngradePopupTowerElement* result = DowngradePopupTowerElement::Build(root, "ResultTower");
    result->gameObject()->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1.0f}, {120.0f, -128.0f}, UpgradeLayout::DowngradeCardSize);
    MenuLook::Label(root, "Arrow", "\xE2\x86\x92", 48.0f, {0.5f, 1.0f}, {0.0f, -196.0f}, {60.0f, 56.0f}, MenuLook::AccentColor()); // →
    popup->_currentTowerIndicatorElement.Reset(current);
    popup->_resultTowerIndicatorElement.Reset(result);

    const UpgradePopupFooter footer = UpgradePopupFooter::Build(root, size.x, "Refund", 232.0f, 128.0f, UpgradeLayout::RefundTileSize,
                                                                {"CancelButton", "Cancel", MenuLook::BlueColor()},
                                                                {"AcceptButton", "Downgrade", MenuLook::BadColor()}, 28.0f);
    // Fill's tiles go into this row, which Initialize passes to the indicator set as parent; the
    // references must therefore be set before Initialize runs.
    popup->_itemIndicatorsContent.Reset(footer.tileRow);
    popup->_cancelButton.Reset(footer.left);
    popup->_acceptButton.Reset(footer.right);
    return popup->gameObject();
}

} // namespace varnok
