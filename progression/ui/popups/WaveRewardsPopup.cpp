/*
 * Shows a strip of up to three wave rewards around the first one that is still unclaimed, with
 * that reward's contents and either a claim button or a line telling what to clear. Build makes
 * the widgets and stores them in the popup, Initialize wires the buttons and the contents grid,
 * and RefreshUI redraws from the configuration and the quest state. It runs before each opening
 * and again after a claim, so claiming moves the strip on by itself. The selected reward is the
 * state shared between drawing and claiming.
 */
#include "progression/ui/popups/WaveRewardsPopup.h"

#include "core/ui/TvkFrameRegistry.h"
#include "data/config/GameConfiguration.h"
#include "data/config/items/ContainerSpecification.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/quests/QuestManager.h"
#include "progression/ui/popups/MenuPopupLook.h"
#include "progression/ui/popups/WaveRewardElement.h"

#include <fmt/format.h>

namespace varnok {

namespace {
const TvkFrameRegistration registration("WaveRewardsPopup", TvkFrameRegistry::Kind::Popup, 125, &WaveRewardsPopup::Build);
constexpr float TileSize = 96.0f;

// A null reward hides the tile by deactivating its whole object, so callers can pass null for a
// neighbour that does not exist. An element that is itself missing is skipped.
void Show(const engine::Ref<WaveRewardElement>& element, const WaveReachRewardSpecification* reward) {
    WaveRewardElement* e = element.Get();
    if (!e) return;
    e->gameObject()->SetActive(reward != nullptr);
    if (reward) e->SetView(reward->LevelName, reward->TargetWave);
}
} // namespace

void WaveRewardsPopup::Initialize() {
    TvkPopupBase::Initialize();
    _spawnedItemIndicators.SetParent(_rewardItemsParent.Get(), TileSize);
    // Earlier subscriptions go first, so that running Initialize again does not make one click
    // fire its handler twice.
    _buttons.DisconnectAll();
    if (auto* b = _claimButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { OnClaimButtonClicked(); }));
    if (auto* b = _backButton.Get()) _buttons.Add(b->Clicked.Subscribe([this] { Close(); }));
}

void WaveRewardsPopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    RefreshUI();
}

// The list order decides what is current: the scan stops at the first unclaimed reward, even if
// later ones are already claimed. With five rewards and the first two claimed, i stops at 2, and
// the tiles show indices 1, 2 and 3.
void WaveRewardsPopup::RefreshUI() {
    const GameConfiguration* config = GameConfiguration::Instance();
    QuestManager* quests = QuestManager::Instance();
    // Returning here leaves the popup as it was last drawn, including the selected reward.
    if (!config || !config->IsLoaded() || !quests) return;
    const std::vector<WaveReachRewardSpecification>& rewards = config->QuestConfiguration().AllWaveRewards();
    size_t i = 0;
    while (i < rewards.size() && quests->IsWaveRewardClaimed(rewards[i].Id())) ++i;
    // An empty reward list also ends here, since i and the size are both 0. Past this point
    // rewards[i] is a valid index.
    if (i == rewards.size()) {
        ShowAllClaimed();
        return;
    }
    // Stored as a copy in the optional, so the claim handler later uses the reward that was drawn
    // here and not an index that could have moved.
    _selectedWaveReward = rewards[i];
    // The first reward has no previous tile and the last has no next one; the index checks keep
    // both reads inside the list.
    Show(_waveRewardElements[0], i > 0 ? &rewards[i - 1] : nullptr);
    Show(_waveRewardElements[1], &rewards[i]);
    Show(_waveRewardElements[2], i + 1 < rewards.size() ? &rewards[i + 1] : nullptr);

    // The set is emptied first because this method runs many times in the popup's life, and the
    // added tiles would otherwise pile up.
    _spawnedItemIndicators.Clear();
    const ContainerSpecification& container = config->ItemConfiguration().GetContainerSpecification(_selectedWaveReward->Reward);
    for (const ItemAndCount& item : container.ItemContents) _spawnedItemIndicators.AddItem(item.ItemId, item.Count);
    for (const auto& [type, amount] : container.ResourceContents) _spawnedItemIndicators.AddResource(type, amount);

    const bool claimable = quests->IsWaveRewardClaimable(_selectedWaveReward->Id());
    // The button and the info text are opposites: exactly one of them is active, depending on
    // whether the reward can be claimed now.
    if (auto* b = _claimButton.Get()) b->gameObject()->SetActive(claimable);
    if (engine::ui::Text* t = _claimInfoText.Get()) {
        t->gameObject()->SetActive(!claimable);
        t->SetText(fmt::format(ClaimInfoFormat, _selectedWaveReward->LevelName, _selectedWaveReward->TargetWave));
    }
}

// Nothing left to claim: the last reward shows as done, with no contents and no claim.
void WaveRewardsPopup::ShowAllClaimed() {
    // The configuration is used without a null check because RefreshUI, the caller, has already
    // made sure that it exists and is loaded.
    const std::vector<WaveReachRewardSpecification>& rewards = GameConfiguration::Instance()->QuestConfiguration().AllWaveRewards();
    // With no selection, OnClaimButtonClicked returns early, so nothing can be claimed from this
    // state.
    _selectedWaveReward.reset();
    Show(_waveRewardElements[0], rewards.empty() ? nullptr : &rewards.back());
    Show(_waveRewardElements[1], nullptr);
    Show(_waveRewardElements[2], nullptr);
    _spawnedItemIndicators.Clear();
    if (auto* b = _claimButton.Get()) b->gameObject()->SetActive(false);
    if (engine::ui::Text* t = _claimInfoText.Get()) {
        t->gameObject()->SetActive(true);
        t->SetText(AllClaimedMessage);
    }
}

void WaveRewardsPopup::OnClaimButtonClicked() {
    QuestManager* quests = QuestManager::Instance();
    if (!quests || !_selectedWaveReward) return;
    quests->ClaimWaveReward(_selectedWaveReward->Id());
    // Redrawing asks the quest manager again: if the reward now counts as claimed the next one
    // takes the middle, otherwise the same one stays.
    RefreshUI();
}

engine::Object* WaveRewardsPopup::Build(engine::Object* parent) {
    auto* popup = MenuPopupLook::Create<WaveRewardsPopup>(parent, "WaveRewardsPopup", {500.0f, 600.0f}, "Wave Rewards");
    engine::Object* root = popup->gameObject();
    popup->_backButton.Reset(MenuLook::CloseButton(root));
    // The array order has to match the indices used by Show: 0 for the previous reward, 1 for the
    // current and 2 for the next, laid out from left to right.
    popup->_waveRewardElements = {engine::Ref<WaveRewardElement>(WaveRewardElement::Build(root, "Previous", -170.0f, false)),
                                  engine::Ref<WaveRewardElement>(WaveRewardElement::Build(root, "Current", 0.0f, true)),
                                  engine::Ref<WaveRewardElement>(WaveRewardElement::Build(root, "Next", 170.0f, false))};
    MenuLook::Label(root, "Contents", "Reward", 24.0f, {0.5f, 1.0f}, {0.0f, -214.0f}, {440.0f, 34.0f}, MenuLook::MutedColor());
    const MenuLook::RewardGrid rewards = MenuLook::RewardGridWithClaim(root, 254.0f, 210.0f, TileSize, 4, 36.0f);
    popup->_rewardItemsParent.Reset(rewards.grid);
    popup->_claimButton.Reset(rewards.claim);
    engine::ui::Text* info = MenuLook::Label(root, "ClaimInfo", "", 24.0f, {0.5f, 0.0f}, {0.0f, 46.0f}, {440.0f, 60.0f}, MenuLook::TextColor());
    // The claim message carries colour tags, which need rich text to be drawn as colours.
    info->SetRichText(true);
    info->SetWrap(true);
    popup->_claimInfoText.Reset(info);
    return root;
}

} // namespace varnok
