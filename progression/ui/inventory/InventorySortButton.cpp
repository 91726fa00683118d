/*
 * Runs the button that flips the reserve between its two sort orders. Initialize loads the saved
 * order and connects the click; each click then switches the order, updates the label, saves the
 * choice and finally tells the owner through the callback.
 */
#include "progression/ui/inventory/InventorySortButton.h"

#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "progression/ui/MenuLook.h"

namespace varnok {

// Does not run the callback, so the owner does its first sort itself, after this call, when
// CurrentOption holds the saved order.
void InventorySortButton::Initialize(std::function<void()> onClickCallback) {
    const InventorySortOption saved = PlayerDataController::Instance()->GetInventorySortOption();
    _currentOption = saved == InventorySortOption::ByQuality ? InventorySortOption::ByQuality : InventorySortOption::ByLevel;
    RefreshText();
    _onClickCallback = std::move(onClickCallback);
    if (engine::ui::Button* b = _self.Get()) _clickConnection = b->Clicked.Subscribe([this] { OnClicked(); });
}

void InventorySortButton::RefreshText() {
    if (engine::ui::Text* t = _currentOptionText.Get()) t->SetText(_currentOption == InventorySortOption::ByQuality ? "ByQuality" : "ByLevel");
}

void InventorySortButton::OnClicked() {
    // The order changes before the callback runs, so an owner that sorts in it already reads the
    // new one.
    ChangeOption();
    if (_onClickCallback) _onClickCallback();
}

// Switches, relabels and saves without telling the owner; only OnClicked does that.
void InventorySortButton::ChangeOption() {
    _currentOption = _currentOption == InventorySortOption::ByLevel ? InventorySortOption::ByQuality : InventorySortOption::ByLevel;
    RefreshText();
    PlayerDataController::Instance()->SetInventorySortOption(_currentOption);
}

InventorySortButton* InventorySortButton::Build(engine::Object* parent) {
    engine::ui::Button* button = MenuLook::ColorButton(parent, "InventorySortButton", "", {0.0f, 0.5f}, {0.0f, 0.0f}, {190.0f, 60.0f},
                                                       MenuLook::BlueColor());
    auto* sort = button->gameObject()->AddComponent<InventorySortButton>();
    sort->_self.Reset(button);
    MenuLook::Label(button->gameObject(), "SortTitle", "Sort", 17.0f, {0.0f, 0.5f}, {12.0f, 0.0f}, {42.0f, 30.0f},
                    engine::ui::Rgb(0xFFFFFF, 0.75f));
    // The text given here stands only until Initialize writes the saved order over it.
    sort->_currentOptionText.Reset(MenuLook::Label(button->gameObject(), "CurrentOptionText", "ByLevel", 22.0f, {0.0f, 0.5f}, {52.0f, 0.0f},
                                                   {130.0f, 44.0f}, MenuLook::TextColor()));
    return sort;
}

} // namespace varnok
