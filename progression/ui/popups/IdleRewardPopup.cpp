/*
 * Shows the hourly idle rates and the resources gathered so far, and lets the player claim them.
 * Initialize connects the buttons and fills the row of rates, while the gathered amounts and the
 * state of the claim button are read from IdleRewardManager at each opening and after each claim.
 * A claim hands the earned resources on to a second popup that displays them.
 */
#include "progression/ui/popups/IdleRewardPopup.h"

#include "core/ui/TvkFrameRegistry.h"
#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/idle/IdleRewardManager.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/ui/popups/IdleEarningInfoElement.h"
#include "progression/ui/popups/MenuPopupLook.h"

namespace varnok {

namespace {
const TvkFrameRegistration registration("IdleRewardPopup", TvkFrameRegistry::Kind::Popup, 123, &IdleRewardPopup::Build);
// Used both for the grid laid out in Build and for the indicators put into it, so the two stay the
// same size.
constexpr float TileSize = 110.0f;
} // namespace

void IdleRewardPopup::Initialize() {
    TvkPopupBase::Initialize();
    _activeItemIndicators.SetParent(_itemIndicatorGrid.Get(), TileSize);
    // Dropping the old subscriptions first keeps one press from claiming or closing twice after
    // another Initialize.
    _buttons.DisconnectAll();
    if (auto* b = _claimButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { OnClaimButtonClicked(); }));
    if (auto* b = _closeButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { Close(); }));
    SetIdleEarningInfo();
}

void IdleRewardPopup::SetIdleEarningInfo() {
    const GameConfiguration* config = GameConfiguration::Instance();
    engine::Object* container = _idleEarningInfoContainer.Get();
    // The rates are left out when the configuration is not loaded; the rest of the popup works
    // without them.
    if (!config || !config->IsLoaded() || !container) return;
    for (const auto& [type, perHour] : config->IdleRewardConfiguration().CurrencyRewardsPerHour) {
        IdleEarningInfoElement::Build(container)->Initialize(config->UiContentConfiguration().GetResourceUIData(type).Icon, perHour);
    }
}

void IdleRewardPopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    RefreshUI();
}

void IdleRewardPopup::RefreshUI() {
    // Emptied first, as AddResource adds to what is shown. With no manager the grid stays empty
    // and the claim button is disabled.
    _activeItemIndicators.Clear();
    const IdleRewardManager* idle = IdleRewardManager::Instance();
    if (idle) {
        const std::shared_ptr<ResourceContainer> accumulated = idle->GetAccumulatedIdleReward();
        for (const auto& [type, amount] : *accumulated) _activeItemIndicators.AddResource(type, amount);
    }
    if (auto* b = _claimButton.Get()) b->SetInteractable(idle && idle->IsIdleRewardClaimable());
}

void IdleRewardPopup::OnClaimButtonClicked() {
    // Disabled before the claim so that a further press cannot start a second one meanwhile;
    // RefreshUI then sets the button from what the manager reports. GiveRewards itself does not
    // check whether a reward is claimable, so this button is the guard.
    if (auto* b = _claimButton.Get()) b->SetInteractable(false);
    GiveRewards();
    RefreshUI();
}

void IdleRewardPopup::GiveRewards() {
    IdleRewardManager* idle = IdleRewardManager::Instance();
    if (!idle) return;
    // Fetched before the claim, because these are the amounts the next popup shows. The shared
    // pointer keeps the container alive for that popup after this method returns.
    std::shared_ptr<ResourceContainer> earned = idle->GetAccumulatedIdleReward();
    idle->ClaimIdleReward();
    if (TvkUIController* ui = TvkUIController::Instance()) {
        ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(earned, nullptr));
    }
}

void IdleRewardPopup::OnDestroy() {
    if (_claimAnimationTween) _claimAnimationTween->Kill();
    _claimAnimationTween.reset();
}

engine::Object* IdleRewardPopup::Build(engine::Object* parent) {
    auto* popup = MenuPopupLook::Create<IdleRewardPopup>(parent, "IdleRewardPopup", {480.0f, 560.0f}, "Idle Rewards");
    engine::Object* root = popup->gameObject();
    popup->_closeButton.Reset(MenuLook::CloseButton(root));
    MenuLook::Label(root, "Heading", "Your towers earn while you are away", 22.0f, {0.5f, 1.0f}, {0.0f, -66.0f}, {420.0f, 34.0f},
                    MenuLook::MutedColor());
    engine::ui::RectTransform* rates = engine::ui::Widgets::CreateRect(root, "IdleEarningInfoContainer");
    rates->Place({0.5f, 1.0f}, {0.0f, -108.0f}, {420.0f, 56.0f});
    auto* row = rates->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = 16.0f;
    // Two pills take 180 + 16 + 180 = 376 of the row's 420 units and are centred in it.
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    popup->_idleEarningInfoContainer.Reset(rates->gameObject());
    MenuLook::Label(root, "Gathered", "Gathered so far", 24.0f, {0.5f, 1.0f}, {0.0f, -182.0f}, {420.0f, 34.0f}, MenuLook::TextColor());
    const MenuLook::RewardGrid rewards = MenuLook::RewardGridWithClaim(root, 226.0f, 150.0f, TileSize, 3, 40.0f);
    popup->_itemIndicatorGrid.Reset(rewards.grid);
    popup->_claimButton.Reset(rewards.claim);
    return root;
}

} // namespace varnok
