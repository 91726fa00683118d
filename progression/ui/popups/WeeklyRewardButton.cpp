/*
 * Runs one day of the weekly login: it draws the day's reward, marks it as claimable or claimed,
 * and hands it out on a click. Build assembles the widgets and sets the day number, which
 * Initialize needs to look up the reward. After that the reward stays fixed, while
 * UpdateClaimStatusView can be called again whenever the quest state may have changed. A click
 * claims through the quest manager, refreshes the view and then opens a popup with what was
 * earned. The shine's rotation tween belongs to the button and is stopped when the button is
 * destroyed.
 */
#include "progression/ui/popups/WeeklyRewardButton.h"

#include "core/ui/TvkUIController.h"
#include "data/config/GameConfiguration.h"
#include "data/config/quests/QuestRecords.h"
#include "engine/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/quests/QuestManager.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/widgets/ItemIndicator.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

#include <fmt/format.h>

namespace varnok {

namespace {
constexpr glm::vec2 ButtonSize{104.0f, 150.0f};
constexpr float ShineTurnSeconds = 15.0f;
} // namespace

void WeeklyRewardButton::Initialize() {
    // The configuration must exist by now, as it is not checked here. Only a pointer to its reward
    // record is kept, so the record has to outlive this button.
    _reward = &GameConfiguration::Instance()->QuestConfiguration().GetWeeklyLoginRewardOfDay(_dayNumber);
    SetupBaseView();
    if (engine::ui::Button* b = _rewardButton.Get()) _clickConnection = b->Clicked.Subscribe([this] { OnRewardButtonClicked(); });
    UpdateClaimStatusView();
}

// The day label is set even when there is no reward tile. The reward's real type picks how the
// tile is filled: item rewards show their fragment count, resource rewards their amount, and a
// reward of another type leaves the tile untouched.
void WeeklyRewardButton::SetupBaseView() {
    if (engine::ui::Text* t = _rewardDayName.Get()) t->SetText(fmt::format("Day: {0}", _dayNumber));
    ItemIndicator* tile = _itemIndicator.Get();
    if (!tile) return;
    if (const auto* item = dynamic_cast<const ItemReward*>(_reward)) ItemIndicatorSet::ShowItem(*tile, item->ItemId, item->FragmentCount);
    else if (const auto* resource = dynamic_cast<const ResourceReward*>(_reward)) {
        ItemIndicatorSet::ShowResource(*tile, resource->Reward.Type(), resource->Reward.Amount());
    }
}

// Claimable and claimed are asked separately, so a day can be neither, for example one that has
// not come yet. Without a quest manager both marks are hidden.
void WeeklyRewardButton::UpdateClaimStatusView() {
    QuestManager* quests = QuestManager::Instance();
    const bool claimable = quests && quests->CanClaimWeeklyLoginQuestDay(_dayNumber);
    if (engine::Object* o = _shineImage.Get()) o->SetActive(claimable);
    if (engine::Object* o = _selectableIndicator.Get()) o->SetActive(claimable);
    if (engine::Object* o = _claimedIndicator.Get()) o->SetActive(quests && quests->IsWeeklyLoginQuestDayClaimed(_dayNumber));
    // The old tween is stopped before a new one may start. Otherwise repeated refreshes would
    // leave several rotations turning the same transform.
    KillShine();
    if (engine::Object* shine = _shineImage.Get(); shine && claimable) {
        // A full turn takes 15 seconds, or 24 degrees per second. Linear easing keeps that speed
        // constant, and each incremental loop goes on from where the last one ended, so the turn
        // has no visible seam.
        _shineImageRotateTween = engine::Tweens::LocalRotate(shine->transform(), {0.0f, 0.0f, 360.0f}, ShineTurnSeconds);
        _shineImageRotateTween->SetRelative(true).SetEase(engine::Ease::Linear).SetLoops(engine::Tween::InfiniteLoops, engine::LoopType::Incremental);
    }
}

void WeeklyRewardButton::OnRewardButtonClicked() {
    QuestManager* quests = QuestManager::Instance();
    // Asked again at the click, because the state may have changed since the view was last drawn.
    // A day that cannot be claimed ignores the tap.
    if (!quests || !quests->CanClaimWeeklyLoginQuestDay(_dayNumber)) return;
    quests->ClaimWeeklyLoginQuestDayReward(_dayNumber);
    // Refreshed before the earnings popup opens, so the card behind it already shows the state
    // after the claim.
    UpdateClaimStatusView();
    // Only one of the two parameters is filled: resources for a resource reward, or a one-entry
    // item list for an item reward. For another reward type this stays null and no popup opens,
    // though the claim has been made.
    std::shared_ptr<EarningsDisplayPopupParameters> earnings;
    if (const auto* resource = dynamic_cast<const ResourceReward*>(_reward)) {
        auto resources = std::make_shared<ResourceContainer>();
        resources->Add(resource->Reward);
        earnings = std::make_shared<EarningsDisplayPopupParameters>(resources, nullptr);
    } else if (const auto* item = dynamic_cast<const ItemReward*>(_reward)) {
        earnings = std::make_shared<EarningsDisplayPopupParameters>(
            nullptr, std::make_shared<std::vector<ItemAndCount>>(std::vector<ItemAndCount>{ItemAndCount(item->ItemId, item->FragmentCount)}));
    }
    if (TvkUIController* ui = TvkUIController::Instance(); ui && earnings) ui->OpenPopupWithParameters(earnings);
}

bool WeeklyRewardButton::Shining() const { return _shineImageRotateTween && _shineImageRotateTween->IsActive(); }

// Also called from OnDestroy, so that the endless tween does not go on turning a transform that is
// gone. Calling it with no tween does nothing.
void WeeklyRewardButton::KillShine() {
    if (_shineImageRotateTween) _shineImageRotateTween->Kill();
    _shineImageRotateTween.reset();
}

WeeklyRewardButton* WeeklyRewardButton::Build(engine::Object* parent, int dayNumber) {
    engine::ui::RectTransform* rt = engine::ui::Widgets::CreateRect(parent, "WeeklyRewardButton");
    rt->SetSizeDelta(ButtonSize);
    auto* le = rt->gameObject()->AddComponent<engine::ui::LayoutElement>();
    le->preferredWidth = ButtonSize.x;
    le->preferredHeight = ButtonSize.y;
    engine::Object* root = rt->gameObject();
    auto* day = root->AddComponent<WeeklyRewardButton>();
    day->_dayNumber = dayNumber;
    // The shine turns behind the card while the day can be claimed.
    engine::ui::Image* shine = engine::ui::Widgets::CreatePanel(root, "Shine", engine::ui::Rgb(0xFFD54A, 0.35f), 18.0f);
    // The square's side is 95% of the card's width, 98.8 against 104, so it fits behind the card
    // when upright. Turned by 45 degrees its diagonal is about 140, and the corners show past the
    // card's sides.
    shine->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {ButtonSize.x * 0.95f, ButtonSize.x * 0.95f});
    shine->SetRaycastTarget(false);
    day->_shineImage.Reset(shine->gameObject());
    engine::ui::Button* face =
        MenuLook::ColorButton(root, "RewardButton", "", {0.5f, 0.5f}, {0.0f, 0.0f}, ButtonSize, MenuLook::CardLightColor());
    day->_rewardButton.Reset(face);
    engine::ui::Image* glow = engine::ui::Widgets::CreatePanel(face->gameObject(), "SelectableIndicator", glm::vec4(0.0f), MenuLook::SmallRadius + 4.0f);
    glow->rectTransform()->Stretch();
    glow->SetOutline(engine::ui::Rgb(0xFFD54A), 4.0f);
    // The glow covers the whole button, so it must not catch the touches meant for the button
    // under it. The claimed cover and its check mark are set the same way.
    glow->SetRaycastTarget(false);
    day->_selectableIndicator.Reset(glow->gameObject());
    day->_rewardDayName.Reset(MenuLook::Label(face->gameObject(), "DayName", "", 20.0f, {0.5f, 1.0f}, {0.0f, -6.0f}, {96.0f, 28.0f},
                                              MenuLook::TextColor()));
    ItemIndicator* tile = ItemIndicator::Build(face->gameObject(), 84.0f);
    tile->_rectTransform->Place({0.5f, 0.0f}, {0.0f, 12.0f}, {84.0f, 84.0f});
    day->_itemIndicator.Reset(tile);
    // Created after the label and the item tile as the last child of the face, so that it dims
    // both.
    engine::ui::Image* claimed = engine::ui::Widgets::CreatePanel(face->gameObject(), "ClaimedIndicator", engine::ui::Rgb(0x0C1020, 0.6f),
                                                                 MenuLook::SmallRadius + 4.0f, true);
    claimed->rectTransform()->Stretch();
    claimed->SetRaycastTarget(false);
    engine::ui::Image* check = engine::ui::Widgets::CreatePanel(claimed->gameObject(), "Check", MenuLook::GoodColor(), 0.0f);
    check->rectTransform()->Place({0.5f, 0.5f}, {0.0f, -6.0f}, {64.0f, 64.0f});
    check->SetIcon("\xE2\x9C\x94", 1.0f); // ✔
    check->SetRaycastTarget(false);
    day->_claimedIndicator.Reset(claimed->gameObject());
    return day;
}

} // namespace varnok
