#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <vector>

namespace varnok {

class MainMenuTabBase;
class MainMenuTabButton;

// The main menu's tab bar: four buttons and the window of each (shop 0, map 1, perks 2,
// inventory 3), one window shown at a time.
class MainMenuTabManager : public engine::Component {
public:
    static constexpr int ShopTabIndex = 0;
    static constexpr int MapTabIndex = 1;
    static constexpr int PerksTabIndex = 2;
    static constexpr int InventoryTabIndex = 3;

    // After every tab selection, with the selected button (the menu tutorial listens).
    static inline engine::Event<MainMenuTabButton*> TabOpenedForTutorial;

    void Initialize();
    void OpenShopTab() { SelectAt(ShopTabIndex); }
    void OpenMapTab() { SelectAt(MapTabIndex); }
    void OpenInventoryTab() { SelectAt(InventoryTabIndex); }
    MainMenuTabBase* CurrentTabWindow() const { return _currentTabWindow.Get(); }
    // Hides the current window (when there is one) and shows the new one.
    void SetCurrentTabWindow(MainMenuTabBase* newTab);
    void SwitchTab(MainMenuTabBase* newTab) { SetCurrentTabWindow(newTab); }
    MainMenuTabButton* CurrentlySelectedButton() const { return _currentlySelectedButton.Get(); }
    void OnTabButtonSelected(MainMenuTabButton* selectedButton);

    std::vector<engine::Ref<MainMenuTabButton>> _tabButtons;
    std::vector<engine::Ref<MainMenuTabBase>> _tabWindows;

    std::string TypeName() const override { return "MainMenuTabManager"; }

private:
    void SelectAt(int index);
    engine::Ref<MainMenuTabButton> _currentlySelectedButton;
    engine::Ref<MainMenuTabBase> _currentTabWindow;
    engine::ConnectionList _buttonConnections;
};

} // namespace varnok
