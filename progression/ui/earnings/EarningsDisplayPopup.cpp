/*
 * Shows a record of earnings as tiles that appear one after another, then announces the currencies
 * once the popup has closed. DoBeforeOpening takes the record from the frame's parameters, and
 * Populate sizes the grid and queues one timed step per entry. The claim button merely closes the
 * popup; DoAfterClosing raises ResourceClaimed. The running sequence calls back into the popup, so
 * it is killed before a refill, on closing and on destruction.
 */
#include "progression/ui/earnings/EarningsDisplayPopup.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/TvkFrameRegistry.h"
#include "engine/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/popups/MenuPopupLook.h"
#include "progression/ui/widgets/CentredGridLayoutGroup.h"
#include "progression/ui/widgets/ItemIndicator.h"

#include <fmt/format.h>

#include <algorithm>

namespace varnok {

engine::Event<ResourceType, int> EarningsDisplayPopup::ResourceClaimed;

namespace {

const TvkFrameRegistration registration("EarningsDisplayPopup", TvkFrameRegistry::Kind::Popup, 90, &EarningsDisplayPopup::Build);

// A new tile pops in and counts its amount up from 0.
void PresentTile(ItemIndicator* tile, int amount) {
    if (!tile) return;
    engine::Transform& t = tile->gameObject()->transform();
    t.SetLocalScale(glm::vec3(0.2f));
    engine::Tweens::Scale(t, 1.0f, 0.25f)->SetEase(engine::Ease::OutBack).SetUpdate(engine::TweenTime::Real);
    // The tweens can outlast the tile, so their callbacks look it up through a Ref and do nothing
    // when it is gone.
    engine::Ref<ItemIndicator> ref(tile);
    // Shared by the getter, the setter and the update callback, which all run after this function
    // has returned.
    auto shown = std::make_shared<float>(0.0f);
    engine::Tweens::To([shown] { return *shown; }, [shown](float v) { *shown = v; }, static_cast<float>(amount), 0.35f)
        ->SetUpdate(engine::TweenTime::Real)
        .SetLink(tile->gameObject())
        .OnUpdate([ref, shown] {
            if (ItemIndicator* i = ref.Get(); i && i->_rewardAmountText) {
                i->_rewardAmountText->SetText(fmt::format("x{0}", static_cast<int>(*shown)));
            }
        })
        .OnComplete([ref, amount] {
            // Writes the exact amount at the end: the running count is cut down to a whole number,
            // so 49.9 of 50 reads x49, and a float cannot hold every large int.
            if (ItemIndicator* i = ref.Get(); i && i->_rewardAmountText) i->_rewardAmountText->SetText(fmt::format("x{0}", amount));
        });
}

} // namespace

void EarningsDisplayPopup::Initialize() {
    TvkPopupBase::Initialize();
    if (engine::ui::Button* b = _claimButton.Get()) _claimConnection = b->Clicked.Subscribe([this] { Close(); });
}

void EarningsDisplayPopup::DoBeforeOpening() {
    TvkPopupBase::DoBeforeOpening();
    _earningsDisplayPopupParameters = ParametersAs<EarningsDisplayPopupParameters>();
    // Closing leaves the tiles in place, so those of the last showing are removed here.
    _activeItemIndicators.Clear();
    if (!_earningsDisplayPopupParameters) {
        TvkLogger::LogError("EarningsDisplayPopup was opened without its EarningsDisplayPopupParameters; it closes.");
        KillSequence();
        return;
    }
    Populate();
}

void EarningsDisplayPopup::DoAfterOpening() {
    TvkPopupBase::DoAfterOpening();
    // Without a record the popup still opens, empty, and is closed only here, once opening is
    // done. DoAfterClosing then finds no record and announces nothing.
    if (!_earningsDisplayPopupParameters) Close();
}

void EarningsDisplayPopup::LayOutFor(size_t count) {
    engine::Object* grid = _itemIndicatorGrid.Get();
    if (!grid) return;
    // Six earnings still use the large tiles in three columns; the seventh switches to small ones
    // in four.
    const bool small = count > static_cast<size_t>(2 * Columns);
    const float tile = small ? SmallTileSize : TileSize;
    const int columns = small ? SmallColumns : Columns;
    _activeItemIndicators.SetParent(grid, tile);
    // Rounds up to whole rows: nine small tiles give (9 + 4 - 1) / 4 = 3.
    const size_t rows = (count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    // There is one gap fewer than there are rows. With no earnings this is negative, and the box
    // below falls back to GridHeight.
    const float height = static_cast<float>(rows) * (tile + MenuLook::RewardTileSpacing) - MenuLook::RewardTileSpacing;
    if (auto* layout = grid->GetComponent<CentredGridLayoutGroup>()) {
        layout->cellSize = {tile, tile};
        layout->constraintCount = columns;
        // A list taller than the box fills from its top as the tiles come, the first in view.
        layout->childAlignment = height > GridHeight ? engine::ui::TextAnchor::UpperCenter : engine::ui::TextAnchor::MiddleCenter;
    }
    if (auto* box = grid->GetComponent<engine::ui::LayoutElement>()) box->preferredHeight = std::max(GridHeight, height);
    if (engine::ui::ScrollRect* scroll = _itemIndicatorScroll.Get()) {
        // Ends any scrolling left from the last showing, which could otherwise carry the list away
        // from its top.
        scroll->StopMovement();
        if (engine::ui::RectTransform* content = scroll->Content()) content->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void EarningsDisplayPopup::Populate() {
    KillSequence();
    auto params = _earningsDisplayPopupParameters;
    // The grid is laid out for the full count before the first tile comes, so tiles already shown
    // do not change size or column as others join.
    LayOutFor(params->EarnedResources().Count() + params->EarnedItems().size());
    auto sequence = engine::Tweens::NewSequence();
    // Each step is built from a copy of the entry, so the opener may change its containers.
    for (const auto& [type, amount] : params->EarnedResources()) {
        // The wait comes before the tile, so the first appears after 0.1 s and the fifth after 0.5
        // s. Currencies come first, then items.
        sequence->AppendInterval(StepDuration);
        // The names are captured through initialisers because C++17 does not allow a structured
        // binding to be captured directly.
        sequence->AppendCallback([this, type = type, amount = amount] { PresentTile(_activeItemIndicators.AddResource(type, amount), amount); });
    }
    for (const ItemAndCount& item : params->EarnedItems()) {
        sequence->AppendInterval(StepDuration);
        sequence->AppendCallback([this, item] { PresentTile(_activeItemIndicators.AddItem(item.ItemId, item.Count), item.Count); });
    }
    sequence->SetUpdate(engine::TweenTime::Real).SetLink(gameObject());
    _populateSequence = sequence;
}

void EarningsDisplayPopup::DoAfterClosing() {
    TvkPopupBase::DoAfterClosing();
    KillSequence();
    // Moved to a local before anything is raised: the record outlives the loop, and a handler that
    // opens the popup again does not have its new record wiped here.
    auto params = std::move(_earningsDisplayPopupParameters);
    // The record is spent: opened again without a new one, the popup shows nothing stale.
    _frameParameters.reset();
    if (!params) return;
    // Reads the record and not the tiles, so closing before all tiles have appeared still
    // announces every currency. Items are not announced.
    for (const auto& [type, amount] : params->EarnedResources()) ResourceClaimed.Raise(type, amount);
}

void EarningsDisplayPopup::KillSequence() {
    if (_populateSequence) _populateSequence->Kill();
    _populateSequence.reset();
}

// The queued steps hold a plain pointer to this popup and must not run after it is gone.
void EarningsDisplayPopup::OnDestroy() { KillSequence(); }

engine::Object* EarningsDisplayPopup::Build(engine::Object* parent) {
    auto* popup = MenuPopupLook::Create<EarningsDisplayPopup>(parent, "EarningsDisplayPopup", {470.0f, 500.0f}, "Rewards");
    engine::Object* root = popup->gameObject();
    // The earnings show at once over the popup that granted them.
    popup->SetUsePopupQueue(false);

    MenuLook::Label(root, "Heading", "You got", 30.0f, {0.5f, 1.0f}, {0.0f, -70.0f}, {400.0f, 44.0f}, MenuLook::MutedColor());
    const MenuLook::RewardGrid rewards = MenuLook::RewardGridWithClaim(root, 110.0f, GridHeight, TileSize, Columns, 36.0f, true);
    popup->_itemIndicatorGrid.Reset(rewards.grid);
    popup->_itemIndicatorScroll.Reset(rewards.scroll);
    popup->_claimButton.Reset(rewards.claim);
    return root;
}

} // namespace varnok
