/*
 * Drives one tower slot from building to stored choice. Build makes the face with its pictures and
 * dropdown, Initialize turns the deck's cards into options, and SetLocked, ShowPlusImage and
 * SetTower each put one of three pictures in view. A pick in the dropdown runs through
 * OnSelectionChanged, which stores the tower and then calls SetTower to show it. Initialize has to
 * run before SetTower, which finds towers only among the options.
 */
#include "progression/ui/dailychallenge/TowerSelectionElement.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/dailychallenge/DailyChallengeController.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/dailychallenge/DailyChallengeLayout.h"
#include "progression/ui/dailychallenge/TvkDropdown.h"

#include <algorithm>

namespace varnok {

using engine::ui::Image;

// Hides the three state pictures but leaves the arrow and the dropdown's lock as they are;
// SetLocked and SetUnlocked set those.
void TowerSelectionElement::ResetState() {
    for (Image* image : {_lockedImage.Get(), _towerImageFrame.Get(), _plusImage.Get()}) {
        if (image) image->gameObject()->SetActive(false);
    }
    // Disconnected before the options go, so that nothing the dropdown raises while it is emptied
    // reaches OnSelectionChanged.
    _dropdownConnections.DisconnectAll();
    _options.clear();
    if (TvkDropdown* d = _dropdown.Get()) d->ClearOptions();
}

// Starts from ResetState, so calling it again replaces the options and handlers instead of adding
// to them. No picture is in view afterwards until a state is set.
void TowerSelectionElement::Initialize(const std::vector<DeckSlot>& deckSlots) {
    ResetState();
    TvkDropdown* dropdown = _dropdown.Get();
    if (!dropdown) return;
    _dropdownConnections.Add(dropdown->ValueChanged.Subscribe([this](int index) { OnSelectionChanged(index); }));
    _dropdownConnections.Add(dropdown->ClickedWhileLocked.Subscribe([this] { OnClickedWhileLocked(); }));
    const GameConfiguration& config = *GameConfiguration::Instance();
    const PlayerInventory& inventory = PlayerDataController::Instance()->Inventory();
    std::vector<engine::ui::Dropdown::OptionData> shown;
    for (const DeckSlot& slot : deckSlots) {
        const ItemId& itemId = inventory.GetItemIdOf(slot.ItemInstanceId);
        const BuildingId& tower = config.ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(itemId).RelatedTower;
        const TowerSpecification& spec = config.BuildingConfiguration().GetSpecificationOfTower(tower);
        // Both lists grow in step, so an index from the dropdown is also the index into _options.
        // Skipping a card in only one of them would store the wrong tower.
        _options.push_back({{spec.Name, spec.Icon}, tower});
        shown.push_back(_options.back().option);
    }
    dropdown->SetOptionData(std::move(shown));
}

// With null every picture that exists is hidden, since none of them equals it.
void TowerSelectionElement::ShowOnly(Image* shown) {
    for (Image* image : {_lockedImage.Get(), _towerImageFrame.Get(), _plusImage.Get()}) {
        if (image) image->gameObject()->SetActive(image == shown);
    }
}

void TowerSelectionElement::ShowPlusImage() {
    ShowOnly(_plusImage.Get());
    if (TvkDropdown* d = _dropdown.Get()) {
        d->SetPlaceholder(_plusImage ? _plusImage->gameObject() : nullptr);
        // Index -1 means no choice. It is set without notice because showing an empty slot is not
        // a pick by the player.
        d->SetValueWithoutNotify(-1);
    }
}

// Does not change the picture: after SetLocked the lock stays in view until ShowPlusImage or
// SetTower replaces it.
void TowerSelectionElement::SetUnlocked() {
    if (TvkDropdown* d = _dropdown.Get()) d->ToggleLock(false);
    if (Image* arrow = _dropdownArrow.Get()) arrow->gameObject()->SetActive(true);
}

void TowerSelectionElement::SetLocked() {
    ShowOnly(_lockedImage.Get());
    if (Image* arrow = _dropdownArrow.Get()) arrow->gameObject()->SetActive(false);
    if (TvkDropdown* d = _dropdown.Get()) {
        d->ToggleLock(true);
        d->SetPlaceholder(_lockedImage ? _lockedImage->gameObject() : nullptr);
        d->SetValueWithoutNotify(-1);
    }
}

void TowerSelectionElement::SetTower(const BuildingId& id) {
    // Two cards can share a tower, and the first match wins: with options A, B, A, picking index 2
    // stores A and moves the dropdown to index 0.
    auto it = std::find_if(_options.begin(), _options.end(), [&](const TowerSelectionDropdownOption& o) { return o.BuildingId == id; });
    // A stored tower whose card has left the deck is not offered and not shown.
    if (it == _options.end()) return;
    ShowOnly(_towerImageFrame.Get());
    if (Image* image = _towerImage.Get()) image->SetSprite(it->option.sprite);
    // A change of choice comes back through the selection handler, which stores it.
    if (TvkDropdown* d = _dropdown.Get()) d->SetValue(static_cast<int>(it - _options.begin()));
}

bool TowerSelectionElement::ShowsTower() const { return _towerImageFrame && _towerImageFrame->gameObject()->ActiveSelf(); }

void TowerSelectionElement::OnSelectionChanged(int index) {
    // Turns away -1, the index for no choice, and an index past the current options.
    if (index < 0 || index >= static_cast<int>(_options.size())) return;
    // A copy, so the id stays valid for SetTower even if storing it leads to _options being
    // rebuilt.
    const BuildingId tower = _options[static_cast<size_t>(index)].BuildingId;
    PlayerDataController::Instance()->SetDailyChallengeSlot(Slot, tower);
    SetTower(tower);
}

void TowerSelectionElement::OnClickedWhileLocked() { MidScreenMessage::Show(DailyChallengeController::SlotLockedMessage); }

TowerSelectionElement* TowerSelectionElement::Build(engine::Object* parent, const std::string& name, int slot) {
    using engine::ui::Widgets;
    // The slot is the dropdown: touching anywhere on it opens the list of the deck's towers.
    Image* face = Widgets::CreatePanel(parent, name, engine::ui::Rgb(0x0E1322, 0.6f), MenuLook::SmallRadius);
    face->rectTransform()->SetSizeDelta(DailyChallengeLayout::SlotSize);
    face->SetOutline(engine::ui::Rgb(0xFFFFFF, 0.14f), 2.0f);
    auto* dropdown = face->gameObject()->AddComponent<TvkDropdown>();
    dropdown->SetTargetGraphic(face);
    dropdown->itemHeight = DailyChallengeLayout::ListRowHeight;
    dropdown->maxVisibleItems = DailyChallengeLayout::ListRows;
    // The zero height keeps the height the dropdown works out for itself; only the width is fixed
    // here.
    dropdown->listTemplateSize = {DailyChallengeLayout::ListWidth, 0.0f};
    dropdown->SetValueWithoutNotify(-1);

    auto* element = face->gameObject()->AddComponent<TowerSelectionElement>();
    element->Slot = slot;
    element->_dropdown.Reset(dropdown);
    engine::Object* f = face->gameObject();

    Image* plus = Widgets::CreatePanel(f, "PlusImage", engine::ui::Rgb(0xFFFFFF, 0.22f), 0.0f);
    plus->rectTransform()->Place({0.5f, 0.5f}, {0.0f, 6.0f}, {64.0f, 64.0f});
    plus->SetIcon("+", 0.9f);
    // The pictures over the face let touches through, so that they land on the face, which carries
    // the dropdown.
    plus->SetRaycastTarget(false);
    element->_plusImage.Reset(plus);

    // A fully transparent panel that only holds the lock picture, so switching this one object
    // shows or hides it.
    Image* locked = Widgets::CreatePanel(f, "LockedImage", engine::ui::Rgb(0x000000, 0.0f), 0.0f);
    locked->rectTransform()->Stretch();
    locked->SetRaycastTarget(false);
    MenuLook::Picture(locked->gameObject(), "Lock", "UI/Lock", {0.5f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f})->SetColor(engine::ui::Rgb(0xFFFFFF, 0.55f));
    element->_lockedImage.Reset(locked);

    Image* frame = Widgets::CreatePanel(f, "TowerImageFrame", MenuLook::CardLightColor(), MenuLook::SmallRadius);
    frame->rectTransform()->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    frame->SetOutline(MenuLook::AccentColor(), 3.0f);
    frame->SetRaycastTarget(false);
    element->_towerImageFrame.Reset(frame);
    // Hangs under the frame, so it appears and disappears with it; the sprite stays empty until
    // SetTower fills it.
    element->_towerImage.Reset(MenuLook::Picture(frame->gameObject(), "TowerImage", "", {0.5f, 0.5f}, {-6.0f, 8.0f},
                                                 DailyChallengeLayout::TowerImageSize));

    Image* arrow = Widgets::CreatePanel(f, "DropdownArrow", MenuLook::AccentColor(), 0.0f);
    arrow->rectTransform()->Place({1.0f, 0.0f}, {-8.0f, 8.0f}, {34.0f, 34.0f});
    arrow->SetIcon("\xE2\x96\xBC", 0.7f); // ▼
    arrow->SetRaycastTarget(false);
    element->_dropdownArrow.Reset(arrow);

    element->ResetState();
    return element;
}

} // namespace varnok
