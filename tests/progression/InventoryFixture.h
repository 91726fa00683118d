#pragma once

// The menu with a chosen collection of tower cards: the save's cards and deck are replaced by
// the test's own, and touches reach the widgets as in the game.

#include "MenuFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "progression/shared/MidScreenMessage.h"
#include "progression/ui/inventory/InventoryTab.h"
#include "progression/ui/mainmenu/MainMenuPanel.h"
#include "progression/ui/mainmenu/MainMenuTabButton.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"
#include "progression/ui/inventory/TowerCardRules.h"
#include "support/TouchInput.h"

#include <string>
#include <utility>
#include <vector>

namespace menutest {

class InventoryFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        testsupport::InstallTouchInput();
        varnok::MidScreenMessage::SetPresenter([this](const std::string& m, float) { messages.push_back(m); });
    }
    void TearDown() override {
        varnok::MidScreenMessage::SetPresenter(nullptr);
        varnok::TowerCardRules::Reset();
        testsupport::ResetTouchInput();
        MenuFixture::TearDown();
    }

    // The menu scene's systems always include the deck rules, which every change of the deck
    // strip goes through.
    void Boot(std::vector<std::string> extraSystems = {}) {
        extraSystems.push_back("DeckManager");
        MenuFixture::Boot(std::move(extraSystems));
    }
    void Restart(std::vector<std::string> extraSystems = {}) {
        ResetAll();
        Boot(std::move(extraSystems));
    }

    // No tower cards, no fragments and no deck.
    void ClearCollection() {
        auto& player = Player();
        for (const varnok::DeckSlot& s : std::vector<varnok::DeckSlot>(player.GetSelectedDeck())) player.DeleteItemFromDeckSlot(s.ItemInstanceId);
        for (auto* item : player.Inventory().GetOwnedTowerItems()) player.Inventory().RemoveItemUnsafe(item->InstanceId());
        for (auto* item : player.Inventory().GetOwnedTowerFragments()) player.Inventory().RemoveItemUnsafe(item->InstanceId());
        player.SavePlayerData();
    }
    uint64_t AddCard(const std::string& itemId, int level = 1) {
        const uint64_t id = Player().Inventory().AddItem(varnok::ItemId(itemId), 1, level);
        Player().SavePlayerData();
        return id;
    }
    void SetCurrency(const char* type, int amount) {
        auto& c = Player().Inventory().Currencies();
        const varnok::ResourceType t(type);
        c.Add(varnok::Resource(t, amount));
        c.SubtractUnsafe(varnok::Resource(t, c.GetAmountUnsafe(t) - amount));
    }

    void TapAt(const glm::vec2& at) {
        engine::Input::Queue({0, engine::PointerPhase::Down, at});
        Frames(1);
        engine::Input::Queue({0, engine::PointerPhase::Up, at});
        Frames(1);
    }
    void Tap(const engine::Object* o) { TapAt(o->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center()); }
    template <class C> void Tap(const C* c) { Tap(c->gameObject()); }

    // Scrolls the view so that the object stands in the middle of it, as a player would before
    // touching it.
    void ScrollIntoView(engine::ui::ScrollRect* scroll, const engine::Object* o) {
        engine::ui::RectTransform* content = scroll->Content();
        const float scale = content->ScreenScale().y;
        const float delta = o->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center().y - scroll->Viewport()->ScreenRect().Center().y;
        content->SetAnchoredPosition(content->AnchoredPosition() - glm::vec2(0.0f, delta / scale));
        scroll->StopMovement();
        Frames(2);
    }

    // The main menu on its cards tab.
    void OpenInventory() {
        ui->OpenPanelWithName("MainMenuPanel");
        Settle();
        tabs = Frame<varnok::MainMenuPanel>()->TabManager();
        tabs->_tabButtons[varnok::MainMenuTabManager::InventoryTabIndex]->SelectButton();
        Settle();
        tab = dynamic_cast<varnok::InventoryTab*>(tabs->CurrentTabWindow());
        ASSERT_NE(tab, nullptr);
    }
    // Away to the map and back: the tab reads the save again.
    void Reopen() {
        tabs->OpenMapTab();
        tabs->_tabButtons[varnok::MainMenuTabManager::InventoryTabIndex]->SelectButton();
        Frames(2);
    }

    std::vector<std::string> messages;
    varnok::MainMenuTabManager* tabs = nullptr;
    varnok::InventoryTab* tab = nullptr;
};

} // namespace menutest
