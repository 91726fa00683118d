/*
 * Keeps one tab button and one window current together. Opening a tab from code presses its button
 * through SelectAt, so it takes the same path as a player's press: the button raises Selected, and
 * OnTabButtonSelected swaps the windows. Buttons and windows are paired by their position in the
 * two lists.
 */
#include "progression/ui/mainmenu/MainMenuTabManager.h"

#include "progression/ui/mainmenu/MainMenuTabBase.h"
#include "progression/ui/mainmenu/MainMenuTabButton.h"

#include <algorithm>

namespace varnok {

void MainMenuTabManager::Initialize() {
    // Dropping the old subscriptions first keeps a second call from handling each press twice.
    _buttonConnections.DisconnectAll();
    for (auto& ref : _tabButtons) {
        MainMenuTabButton* button = ref.Get();
        if (!button) continue;
        _buttonConnections.Add(button->Selected.Subscribe([this](MainMenuTabButton* b) { OnTabButtonSelected(b); }));
        button->Initialize();
    }
    for (auto& ref : _tabWindows) {
        if (MainMenuTabBase* window = ref.Get()) window->Initialize();
    }
}

void MainMenuTabManager::SelectAt(int index) {
    if (index < 0 || index >= static_cast<int>(_tabButtons.size())) return;
    if (MainMenuTabButton* button = _tabButtons[static_cast<size_t>(index)].Get()) button->SelectButton();
}

void MainMenuTabManager::OnTabButtonSelected(MainMenuTabButton* selectedButton) {
    if (MainMenuTabButton* current = _currentlySelectedButton.Get()) current->ToggleSelectedStatus(false);
    if (_tabWindows.empty() || _tabButtons.empty()) return;
    int index = -1;
    for (size_t i = 0; i < _tabButtons.size(); ++i) {
        if (_tabButtons[i].Get() == selectedButton) index = static_cast<int>(i);
    }
    // A button that is not the bar's selects the first tab.
    const int last = static_cast<int>(std::min(_tabWindows.size(), _tabButtons.size())) - 1;
    // With four buttons and three windows, last is 2, so the index is valid in both lists.
    index = std::clamp(index, 0, last);
    _currentlySelectedButton = _tabButtons[static_cast<size_t>(index)];
    SetCurrentTabWindow(_tabWindows[static_cast<size_t>(index)].Get());
    // Raised after the swap, so listeners find the new window already open.
    TabOpenedForTutorial.Raise(_currentlySelectedButton.Get());
}

void MainMenuTabManager::SetCurrentTabWindow(MainMenuTabBase* newTab) {
    if (MainMenuTabBase* old = _currentTabWindow.Get()) old->ToggleTabWindow(false);
    _currentTabWindow.Reset(newTab);
    if (newTab) newTab->ToggleTabWindow(true);
}

} // namespace varnok
