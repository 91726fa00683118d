/*
 * Runs the three-for-one merge: owned tower cards fill a scrolled list, a press sends a copy
 * flying into the first empty slot, and the merge button hands the three ids to UpgradeManager.
 * The ids in _slotItems are the state the rest follows: slot 0 decides which cards may join it and
 * what the preview shows, slots 1 and 2 take its partners. Three states (clear, main item
 * selected, merge ready) set the mascot's line and the merge button. Build leaves the screen
 * hidden; Show brings it into the clear state, where slots and list start over from the inventory.
 */
#include "progression/ui/merge/TowerItemMergeScreen.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/TvkUIController.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/inventory/ItemListHelper.h"
#include "progression/ui/merge/MergeLayout.h"
#include "progression/ui/merge/MergePreviewSlotElement.h"
#include "progression/ui/merge/MergeSlotElement.h"
#include "progression/ui/merge/QuilletTheTeller.h"
#include "progression/ui/merge/TowerItemMergeElement.h"
#include "progression/upgrades/UpgradeManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace varnok {

// Close leaves slots and list as they are. The fresh start comes from SwitchToClearState below,
// which empties the slots and reads the inventory again, so cards gained or lost in between show
// up correctly.
void TowerItemMergeScreen::Show() {
    gameObject()->SetActive(true);
    // Each show replaces the listeners of the last one, so a press is handled once.
    if (engine::ui::Button* b = _mergeButton.Get()) _mergeConnection = b->Clicked.Subscribe([this] { OnMergeButtonClicked(); });
    if (engine::ui::Button* b = _backButton.Get()) _backConnection = b->Clicked.Subscribe([this] { Close(); });
    if (QuilletTheTeller* q = _quilletTheTeller.Get()) q->ToggleBreathingAnimation(true);
    SwitchToClearState();
}

void TowerItemMergeScreen::Close() {
    _mergeConnection.Disconnect();
    _backConnection.Disconnect();
    gameObject()->SetActive(false);
    if (QuilletTheTeller* q = _quilletTheTeller.Get()) q->ToggleBreathingAnimation(false);
}

bool TowerItemMergeScreen::IsShown() const { return gameObject()->ActiveSelf(); }

uint64_t TowerItemMergeScreen::SlotItem(int slot) const { return _slotItems[slot].value_or(0); }

// An empty optional equals no id, so the card with id 0 is found in its slot while an empty slot
// does not match it. Comparing with SlotItem instead would mix the two up.
bool TowerItemMergeScreen::IsInSlot(int slot, uint64_t itemInstanceId) const { return _slotItems[slot] == itemInstanceId; }

// Takes the lowest free slot: with 0 and 2 filled the answer is 1. Such gaps occur because a copy
// taken out of slot 1 does not move the one in slot 2. On false the slot is -1 and must not be
// used as an index.
bool TowerItemMergeScreen::TryGetEmptyMergeSlot(int& slot) const {
    for (int i = 0; i < 3; ++i) {
        if (IsSlotEmpty(i)) {
            slot = i;
            return true;
        }
    }
    slot = -1;
    return false;
}

// Overwrites whatever status a card had, the selected look included, so a card that should stay
// marked has to be marked again after this call.
void TowerItemMergeScreen::ToggleInteractionOfAllElements(bool on) {
    for (const auto& ref : _towerItemMergeElements) {
        if (TowerItemMergeElement* e = ref.Get()) on ? e->SetStatusToDefault() : e->SetStatusToDisabled();
    }
}

// Throws instead of returning null, and callers use the result unchecked. Ids passed in must
// therefore belong to the list as it was last built.
TowerItemMergeElement* TowerItemMergeScreen::GetElementOf(uint64_t itemInstanceId) const {
    for (const auto& ref : _towerItemMergeElements) {
        if (ref && ref->ItemInstanceId() == itemInstanceId) return ref.Get();
    }
    throw std::invalid_argument(fmt::format("There is no element for ItemInstanceId {0}", itemInstanceId));
}

void TowerItemMergeScreen::SetMergeButtonInteractable(bool interactable) {
    if (engine::ui::Button* b = _mergeButton.Get()) b->SetInteractable(interactable);
}

void TowerItemMergeScreen::KillSlideTween() {
    if (_secondaryElementMovementTween) _secondaryElementMovementTween->Kill();
    _secondaryElementMovementTween.reset();
}

// The slide is stopped before the secondary group is parked one screen width to the right; a tween
// still running would pull it back into view.
void TowerItemMergeScreen::SwitchToClearState() {
    if (QuilletTheTeller* q = _quilletTheTeller.Get()) q->SaySelectTower();
    KillSlideTween();
    if (engine::ui::RectTransform* secondary = _secondaryElement.Get()) {
        secondary->SetAnchoredPosition({static_cast<float>(engine::Screen::Width()), secondary->AnchoredPosition().y});
    }
    ReBuildTowerItems();
    SetMergeButtonInteractable(false);
}

// Also entered when a copy leaves slot 1 or 2, which locks the merge button again. The list is not
// touched here: callers refresh it themselves.
void TowerItemMergeScreen::SwitchToMainItemSelectedState() {
    if (QuilletTheTeller* q = _quilletTheTeller.Get()) q->SayInsertIdenticalTower();
    SetMergeButtonInteractable(false);
}

void TowerItemMergeScreen::SwitchToMergeReadyState() {
    if (QuilletTheTeller* q = _quilletTheTeller.Get()) q->SayTakeUpgradedTower();
    ToggleInteractionOfAllElements(false);
    SetMergeButtonInteractable(true);
}

// The old list is cleared even when there is no parent to fill, so the screen then ends up empty
// rather than showing outdated cards.
void TowerItemMergeScreen::ReBuildTowerItems() {
    ClearState();
    ItemListHelper::ItemList items = PlayerDataController::Instance()->Inventory().GetOwnedTowerItems();
    ItemListHelper::SortByRarity(items);
    engine::Object* parent = _itemsParent.Get();
    if (!parent) return;
    for (const IReadOnlyInventoryItem* item : items) {
        TowerItemMergeElement* element = TowerItemMergeElement::Build(parent);
        element->Initialize(item->InstanceId());
        element->SetOnClickAction([this](uint64_t id) { OnTowerItemClicked(id); });
        _towerItemMergeElements.emplace_back(element);
        element->SetStatusToDefault();
    }
}

// Slots go first: ClearSlots looks up the list element of each filled slot, and GetElementOf would
// throw if the list were already gone.
void TowerItemMergeScreen::ClearState() {
    ClearSlots();
    for (const auto& ref : _towerItemMergeElements) {
        if (TowerItemMergeElement* e = ref.Get()) {
            // Gone from the layout at once; the object itself goes at the end of the frame.
            e->gameObject()->SetActive(false);
            engine::Object::Destroy(e->gameObject());
        }
    }
    _towerItemMergeElements.clear();
    _slotItems = {};
}

// Starting with slot 0 matters. Once it is empty, MoveElementToInventory just disables the list
// for the remaining slots instead of asking for partners of slot 0's card, which a merge may have
// just used up. The last line then enables every card again.
void TowerItemMergeScreen::ClearSlots() {
    for (int slot = 0; slot < 3; ++slot) {
        if (IsSlotEmpty(slot)) continue;
        GetElementOf(*_slotItems[slot])->SetStatusToDefault();
        MergeSlotElement* s = _mergeSlots[slot].Get();
        MoveElementToInventory(slot, s ? s->SelectedElement() : nullptr);
    }
    for (int slot = 0; slot < 3; ++slot) {
        if (MergeSlotElement* s = _mergeSlots[slot].Get()) s->ClearSlot();
        if (slot == 0) ClearPreview();
    }
    ToggleInteractionOfAllElements(true);
}

void TowerItemMergeScreen::StartPreviewWith(const ItemId& itemId, int level) {
    if (MergePreviewSlotElement* preview = _mergePreviewSlotElement.Get()) preview->SetItemId(itemId, level);
}

void TowerItemMergeScreen::ClearPreview() {
    if (MergePreviewSlotElement* preview = _mergePreviewSlotElement.Get()) preview->ClearSlot();
}

// Serves both the cards in the list and the copies lying in slots. Slot 0 is the base of the
// merge, so pressing its card resets everything; a card in slot 1 or 2 just goes back and leaves
// the rest in place.
void TowerItemMergeScreen::OnTowerItemClicked(uint64_t id) {
    if (IsInSlot(0, id)) {
        SwitchToClearState();
        return;
    }
    for (int slot : {1, 2}) {
        if (IsInSlot(slot, id)) {
            MergeSlotElement* s = _mergeSlots[slot].Get();
            MoveElementToInventory(slot, s ? s->SelectedElement() : nullptr);
            SwitchToMainItemSelectedState();
            return;
        }
    }
    int slot = -1;
    // With three slots taken a press does nothing. This covers the time after the third copy has
    // set off but before a landing lets CheckIfCanMerge disable the list.
    if (!TryGetEmptyMergeSlot(slot)) return;
    TryMoveElementToSlot(id, slot, *GetElementOf(id));
    if (slot != 0) RecalculateEligibleItems();
}

// The slot is booked at take-off, while the merge check and the preview wait for the landing. The
// checks for a next tier and for a target slot come before any change, so a refused card leaves
// slots and list untouched.
void TowerItemMergeScreen::TryMoveElementToSlot(uint64_t id, int slot, TowerItemMergeElement& element) {
    ItemId nextItemId;
    int level = 0;
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!upgrades || !upgrades->TryGetMergePreviewOfItem(id, nextItemId, level)) {
        MidScreenMessage::Show("Item is already at max rarity level!");
        if (QuilletTheTeller* q = _quilletTheTeller.Get()) q->SayItemAtMaxLevelWarningText();
        return;
    }
    MergeSlotElement* target = _mergeSlots[slot].Get();
    if (!target) return;
    // The first card closes the whole list; OnFirstSlotFilled then reopens its possible partners.
    // Marking the pressed card as selected has to follow, or this call would wipe the mark.
    if (slot == 0) ToggleInteractionOfAllElements(false);
    element.SetStatusToSelected();

    // A copy flies from the card to the slot.
    engine::ui::RectTransform* from = element.RectTransform();
    const glm::vec2 start = engine::ui::RectTransformUtility::PivotScreenPoint(*from);
    // Built under the screen rather than under the list's content, whose grid would lay the copy
    // out as one more cell.
    TowerItemMergeElement* clone = TowerItemMergeElement::Build(gameObject());
    engine::ui::RectTransform* rt = clone->RectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The start point was measured at the card's pivot, so the copy needs the same pivot and size
    // to cover the card exactly before it takes off.
    rt->SetPivot(from->Pivot());
    rt->SetSizeDelta(from->Size());
    engine::ui::RectTransformUtility::SetScreenPosition(*rt, start);
    clone->Initialize(id);
    clone->SetStatusToNotInteractable();
    engine::ui::RectTransform* slotRect = target->gameObject()->GetComponent<engine::ui::RectTransform>();
    engine::Ref<TowerItemMergeElement> cloneRef(clone);
    engine::Ref<MergeSlotElement> slotRef(target);
    clone->MoveToMergeSlotAndScale(engine::ui::RectTransformUtility::PivotScreenPoint(*slotRect), slotRect->Size(),
                                   [this, cloneRef, slotRef, id, slot, nextItemId, level] {
                                       TowerItemMergeElement* c = cloneRef.Get();
                                       MergeSlotElement* s = slotRef.Get();
                                       // Copy or slot may have been destroyed during the flight,
                                       // for example by a reset, so both are looked up again
                                       // through their refs.
                                       if (!c || !s) return;
                                       // Touching the card in its slot takes it back out.
                                       c->SetOnClickAction([this, cloneRef](uint64_t clicked) {
                                           if (TowerItemMergeElement* self = cloneRef.Get()) self->SetOnClickAction(nullptr);
                                           OnTowerItemClicked(clicked);
                                       });
                                       s->OnSelectedElementPlaced();
                                       c->SetStatusToDefault();
                                       CheckIfCanMerge();
                                       // The preview follows from the first card alone; partners
                                       // in slots 1 and 2 do not change it.
                                       if (slot == 0) StartPreviewWith(nextItemId, level);
                                   });
    target->SetElement(clone);
    // Booked now rather than on landing, so a second press during the flight gets the next slot.
    // It also has to precede OnFirstSlotFilled, because RecalculateEligibleItems returns early
    // while slot 0 is empty.
    _slotItems[slot] = id;
    if (slot == 0) OnFirstSlotFilled();
}

void TowerItemMergeScreen::OnFirstSlotFilled() {
    PlaySecondaryItemMovementTween();
    SwitchToMainItemSelectedState();
    RecalculateEligibleItems();
}

// Slides slots 1 and 2 and the preview in from the right: on a screen 1080 wide, x runs from 1080
// to 0 while y stays as it is.
void TowerItemMergeScreen::PlaySecondaryItemMovementTween() {
    engine::ui::RectTransform* secondary = _secondaryElement.Get();
    if (!secondary) return;
    KillSlideTween();
    secondary->SetAnchoredPosition({static_cast<float>(engine::Screen::Width()), secondary->AnchoredPosition().y});
    _secondaryElementMovementTween =
        engine::ui::UITweens::AnchorPos(*secondary, {0.0f, secondary->AnchoredPosition().y}, MergeLayout::SlideDuration);
    _secondaryElementMovementTween->SetLink(this);
}

// This enables cards but disables none, so it gives the right picture when the list has been
// disabled beforehand. Cards lying in slots 1 and 2 are skipped to keep their selected look.
void TowerItemMergeScreen::RecalculateEligibleItems() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!upgrades || IsSlotEmpty(0)) return;
    for (uint64_t other : upgrades->GetItemsMergeableWith(*_slotItems[0])) {
        if (IsInSlot(1, other) || IsInSlot(2, other)) continue;
        GetElementOf(other)->SetStatusToDefault();
    }
}

// Clearing the id comes first: RecalculateEligibleItems skips cards still in a slot, so the
// returned card would otherwise not be enabled again. The copy is passed in because callers fetch
// it from the slot before ClearSlot runs here.
void TowerItemMergeScreen::MoveElementToInventory(int slot, TowerItemMergeElement* element) {
    _slotItems[slot].reset();
    if (MergeSlotElement* s = _mergeSlots[slot].Get()) s->ClearSlot();
    if (IsSlotEmpty(0)) ToggleInteractionOfAllElements(false);
    else RecalculateEligibleItems();
    if (element) engine::Object::Destroy(element->gameObject());
}

void TowerItemMergeScreen::CheckIfCanMerge() {
    if (!IsSlotEmpty(0) && !IsSlotEmpty(1) && !IsSlotEmpty(2)) SwitchToMergeReadyState();
}

// The slots are emptied and the list rebuilt only after TryMergeItems succeeds; on failure the
// selection stays as it was.
void TowerItemMergeScreen::OnMergeButtonClicked() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    uint64_t newItem = 0;
    UpgradeManager::Refund currencies;
    ItemAndCount fragments;
    const bool full = !IsSlotEmpty(0) && !IsSlotEmpty(1) && !IsSlotEmpty(2);
    const std::array<uint64_t, 3> ids{SlotItem(0), SlotItem(1), SlotItem(2)};
    // The full check stands before the merge because SlotItem gives 0 for an empty slot, and 0 is
    // also a real card's id.
    if (!upgrades || !full || !upgrades->TryMergeItems(ids, newItem, currencies, fragments)) {
        engine::Debug::LogError("This should not happen. UI must block selection of unmergable items.");
        return;
    }
    TvkLogger::LogError("Show new merged item!");
    const bool refunded = (currencies && !currencies->IsEmpty()) || fragments.Count > 0;
    if (refunded) {
        auto items = std::make_shared<std::vector<ItemAndCount>>(std::vector<ItemAndCount>{fragments});
        if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(currencies, items));
    }
    // Reset before the event, so listeners of AMergeOccured find empty slots and a list that
    // matches the inventory after the merge.
    SwitchToClearState();
    AMergeOccured.Raise();
}

// Slots 1 and 2, the preview and the equals sign share one parent, so moving that single rect
// slides them all. The root is switched off at the end and stays so until Show.
TowerItemMergeScreen* TowerItemMergeScreen::Build(engine::Object* parent) {
    // A cover over the whole tab that takes every touch.
    engine::ui::Image* cover = engine::ui::Widgets::CreateBlocker(parent, "TowerItemMergeScreen", MenuLook::BackdropColor());
    engine::Object* root = cover->gameObject();
    auto* screen = root->AddComponent<TowerItemMergeScreen>();

    screen->_quilletTheTeller.Reset(QuilletTheTeller::Build(root));

    // The slots: the first always in view, the other two and the preview slide in beside it.
    engine::ui::RectTransform* slots = engine::ui::Widgets::CreateRect(root, "Slots");
    slots->Place({0.5f, 1.0f}, {0.0f, MergeLayout::SlotRowY}, {500.0f, MergeLayout::SlotSize.y + 20.0f});
    const float step = MergeLayout::SlotSize.x + MergeLayout::SlotGap;
    // Centres four places in the row. With slots 100 wide and a gap of 20, step is 120 and the
    // centres are -180, -60, 60 and 180; the equals sign at 2.5 steps lands on 120, midway between
    // slot 2 and the preview.
    const float firstX = -1.5f * step;
    screen->_mergeSlots[0].Reset(MergeSlotElement::Build(slots->gameObject(), "MergeSlot0"));
    engine::ui::RectTransform* secondary = engine::ui::Widgets::CreateRect(slots->gameObject(), "SecondaryElement");
    // Stretched over the whole row, so that offsets mean the same here as for slot 0, which hangs
    // directly under the row.
    secondary->Stretch();
    screen->_secondaryElement.Reset(secondary);
    screen->_mergeSlots[1].Reset(MergeSlotElement::Build(secondary->gameObject(), "MergeSlot1"));
    screen->_mergeSlots[2].Reset(MergeSlotElement::Build(secondary->gameObject(), "MergeSlot2"));
    MergePreviewSlotElement* preview = MergePreviewSlotElement::Build(secondary->gameObject());
    screen->_mergePreviewSlotElement.Reset(preview);
    engine::ui::RectTransform* places[] = {screen->_mergeSlots[0]->gameObject()->GetComponent<engine::ui::RectTransform>(),
                                           screen->_mergeSlots[1]->gameObject()->GetComponent<engine::ui::RectTransform>(),
                                           screen->_mergeSlots[2]->gameObject()->GetComponent<engine::ui::RectTransform>(),
                                           preview->gameObject()->GetComponent<engine::ui::RectTransform>()};
    for (int i = 0; i < 4; ++i) {
        places[i]->Place({0.5f, 0.5f}, {firstX + step * i, 0.0f}, MergeLayout::SlotSize);
        if (i < 3) screen->_mergeSlots[i]->SetSlot(i);
    }
    MenuLook::Label(secondary->gameObject(), "Equals", "=", 30.0f, {0.5f, 0.5f}, {firstX + step * 2.5f, 0.0f}, {MergeLayout::SlotGap, 44.0f},
                    MenuLook::AccentColor());

    // The cards, scrolled, between the slots and the buttons.
    engine::ui::ScrollRect* scroll = engine::ui::Widgets::CreateScrollView(root, "ItemsScrollView", 0.0f);
    scroll->gameObject()->GetComponent<engine::ui::RectTransform>()->Stretch(10.0f, MergeLayout::ButtonRowHeight, 10.0f, MergeLayout::ListTop);
    scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
    engine::Object* content = scroll->Content()->gameObject();
    // The scroll view's content may come with a column layout, which would compete with the grid
    // for the placing of the cards.
    if (auto* column = content->GetComponent<engine::ui::VerticalLayoutGroup>()) engine::Object::Destroy(column);
    auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = MergeLayout::ElementSize;
    grid->spacing = MergeLayout::ListSpacing;
    grid->constraintCount = MergeLayout::ListColumns;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    grid->padding = {0.0f, 0.0f, 10.0f, 10.0f};
    screen->_itemsParent.Reset(content);
    screen->_scrollView.Reset(scroll);

    screen->_backButton.Reset(MenuLook::ColorButton(root, "BackButton", "Back", {0.0f, 0.0f}, {30.0f, 12.0f}, MergeLayout::ButtonSize,
                                                    MenuLook::BlueColor(), 28.0f));
    screen->_mergeButton.Reset(MenuLook::ColorButton(root, "MergeButton", "Merge", {1.0f, 0.0f}, {-30.0f, 12.0f}, MergeLayout::ButtonSize,
                                                     MenuLook::GoodColor(), 28.0f));
    root->SetActive(false);
    return screen;
}

} // namespace varnok
