// The merge screen met through touches: the first pick decides which cards may follow, the
// slots fill and empty again, three copies merge into the next tier with the refund shown,
// the highest tier is refused, and the mascot says each step.
#include "InventoryFixture.h"

#include "engine/ui/Image.h"
#include "progression/ui/earnings/EarningsDisplayPopup.h"
#include "progression/ui/inventory/InventoryTab.h"
#include "progression/ui/inventory/OwnedTowerCard.h"
#include "progression/ui/inventory/TowerCardsInventoryDisplayManager.h"
#include "progression/ui/mainmenu/MainMenuPanel.h"
#include "progression/ui/mainmenu/MainMenuTabButton.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"
#include "progression/ui/merge/MergePreviewSlotElement.h"
#include "progression/ui/merge/MergeSlotElement.h"
#include "progression/ui/merge/QuilletTheTeller.h"
#include "progression/ui/merge/TowerItemMergeButton.h"
#include "progression/ui/merge/TowerItemMergeElement.h"
#include "progression/ui/merge/TowerItemMergeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace varnok;

namespace {

using Slots = std::array<std::optional<uint64_t>, 3>;

// Plays the merge screen through taps and frames, then compares its slots, the mascot's line and
// the player's inventory. Cards are named by their instance ids, and a slot reads as an optional
// id, so an empty slot and a card are told apart without a reserved number. A test first puts the
// cards it needs into the collection, then calls OpenMergeScreen, which sets the pointer that the
// other helpers follow. Those helpers also let frames pass, because a picked card flies to its
// slot and the screen is checked after the flight.
class TowerItemMergeScreenTest : public menutest::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        Boot({"UpgradeManager"});
    }
    // Has to run before any other helper here, as it fills in screen. A failed ASSERT leaves only
    // this function, so the test that called it still goes on.
    void OpenMergeScreen() {
        OpenInventory();
        ASSERT_NE(tab, nullptr);
        ScrollIntoView(tab->_scrollView.Get(), tab->_towerItemMergeButton->gameObject());
        Tap(tab->_towerItemMergeButton.Get());
        screen = tab->_towerItemMergeScreen.Get();
        ASSERT_TRUE(screen->IsShown());
        Frames(2);
    }
    // An id without an element throws std::invalid_argument, as the last test shows, so callers do
    // not test the result for null.
    TowerItemMergeElement* Element(uint64_t id) const { return screen->GetElementOf(id); }
    // The card is scrolled into the visible part of the list before the touch. The twelve frames
    // afterwards give its flight time to end; a test that needs the flight still under way calls
    // OnTowerItemClicked directly.
    void TapCard(uint64_t id) {
        TowerItemMergeElement* e = Element(id);
        ScrollIntoView(screen->_scrollView.Get(), e->gameObject());
        Tap(e);
        Frames(12);
    }
    // The touch goes to the slot's own object, not to the card lying in it. Slots count from 0 to
    // 2 and the index is not checked.
    void TapSlot(int slot) {
        Tap(screen->_mergeSlots[slot]->gameObject());
        Frames(12);
    }
    bool Tappable(uint64_t id) const { return Element(id)->_self->Interactable(); }
    std::string Said() const { return screen->_quilletTheTeller->Text(); }

    // Null until OpenMergeScreen has run; the tab holds the screen, not the test.
    TowerItemMergeScreen* screen = nullptr;
};

} // namespace

TEST_F(TowerItemMergeScreenTest, ThreeCopiesFillTheSlotsAndMergeIntoTheNextTier) {
    ClearCollection();
    Player().SetDeckSlot(0, AddCard("CatapultTowerT1"));
    const uint64_t a = AddCard("MachineGunTowerT1");
    const uint64_t b = AddCard("MachineGunTowerT1");
    const uint64_t c = AddCard("MachineGunTowerT1");
    const uint64_t other = AddCard("RocketTowerT1");
    OpenMergeScreen();
    EXPECT_EQ(Said(), "Select the towers to merge!");
    EXPECT_FALSE(screen->_mergeButton->Interactable());
    // The card in the deck is listed with the others: one catapult, three machine guns and one
    // rocket make five.
    ASSERT_EQ(screen->Elements().size(), 5u);

    TapCard(a);
    EXPECT_EQ(screen->SlotItems(), (Slots{a, std::nullopt, std::nullopt}));
    EXPECT_EQ(Said(), "Insert identical towers...");
    // Only the other two copies may follow; the first shows its tick.
    EXPECT_TRUE(Tappable(b) && Tappable(c));
    EXPECT_FALSE(Tappable(other));
    EXPECT_TRUE(Shown(Element(a)->_checkMark.Get()));
    // The preview shows the next tier's card at the first card's level; the secondary slots
    // have slid in.
    TowerItemMergeElement* preview = screen->_mergePreviewSlotElement->_towerItemMergePreviewElement.Get();
    EXPECT_TRUE(Shown(preview->gameObject()));
    EXPECT_EQ(TextOf(preview->_levelText), "Level 1");
    // The copies are tier 1, so the preview has to wear the frame of the tier above, Good.
    EXPECT_EQ(preview->_rarityFrameImage->Sprite(), Config().ItemConfiguration().GetSpecificationOfTier(ItemTier::Good).FrameIcon);
    // TapCard has already let twelve frames pass; these twenty more bring the slide to its end,
    // where x is 0.
    Frames(20);
    EXPECT_FLOAT_EQ(screen->_secondaryElement->AnchoredPosition().x, 0.0f);

    TapCard(b);
    TapCard(c);
    EXPECT_EQ(screen->SlotItems(), (Slots{a, b, c}));
    EXPECT_EQ(Said(), "Awesome! Now take your upgraded tower by tapping on merge button below!");
    EXPECT_TRUE(screen->_mergeButton->Interactable());

    int merges = 0;
    // The handler writes to merges by reference, so the counter is declared before the connection
    // and outlives it.
    engine::ScopedConnection m = screen->AMergeOccured.Subscribe([&] { ++merges; });
    Tap(screen->_mergeButton.Get());
    Settle();
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(Player().Inventory().GetItemAmount(ItemId("MachineGunTowerT1")), 0);
    EXPECT_EQ(Player().Inventory().GetItemAmount(ItemId("MachineGunTowerT2")), 1);
    // Three level-1 cards refund nothing: no earnings popup. The list now holds the new card.
    EXPECT_NE(CurrentPopupKey(), "EarningsDisplayPopup");
    // Five cards less the three merged ones plus the new one leave three.
    EXPECT_EQ(screen->Elements().size(), 3u);
    EXPECT_EQ(Said(), "Select the towers to merge!");
    EXPECT_TRUE(GameLogged("Show new merged item!"));
    // The inventory behind it shows the new card too.
    screen->Close();
    // The merged card has a new instance id that the test does not know, so it is looked for by
    // item id.
    bool found = false;
    for (const auto& card : tab->Reserve()->OwnedTowerCards()) {
        found |= Player().Inventory().GetItemIdOf(card->ItemInstanceId()) == ItemId("MachineGunTowerT2");
    }
    EXPECT_TRUE(found);
}

TEST_F(TowerItemMergeScreenTest, TheFirstCardOfANewSaveMergesLikeAnyOther) {
    // A new save's first card has the instance id 0.
    uint64_t first = 1;
    // Starts from 1 and falls to 0 only if a card with that id is really owned, so the assertion
    // below proves that the case exists.
    for (auto* item : Player().Inventory().GetOwnedTowerItems()) {
        if (item->InstanceId() == 0) first = 0;
    }
    ASSERT_EQ(first, 0u);
    ASSERT_EQ(Player().Inventory().GetItemIdOf(0), ItemId("MachineGunTowerT1"));
    const uint64_t b = AddCard("MachineGunTowerT1");
    const uint64_t c = AddCard("MachineGunTowerT1");
    OpenMergeScreen();
    TapCard(0);
    // Id 0 must count as a filled slot. Code that took 0 for "no card" would leave this slot empty
    // and the merge could not start.
    EXPECT_EQ(screen->SlotItems(), (Slots{0, std::nullopt, std::nullopt}));
    TapCard(b);
    TapCard(c);
    EXPECT_TRUE(screen->_mergeButton->Interactable());
    Tap(screen->_mergeButton.Get());
    EXPECT_EQ(Player().Inventory().GetItemAmount(ItemId("MachineGunTowerT2")), 1);
}

TEST_F(TowerItemMergeScreenTest, SlotCardsGoBackOutAndTheFirstResetsEverything) {
    ClearCollection();
    Player().SetDeckSlot(0, AddCard("CatapultTowerT1"));
    // The three copies differ in level, 3, 2 and 1, and still count as identical: only the item
    // has to match.
    const uint64_t a = AddCard("MachineGunTowerT1", 3);
    const uint64_t b = AddCard("MachineGunTowerT1", 2);
    const uint64_t c = AddCard("MachineGunTowerT1", 1);
    OpenMergeScreen();
    TapCard(a);
    TapCard(b);
    TapCard(c);
    EXPECT_TRUE(screen->_mergeButton->Interactable());
    // The card in slot 2 is taken out by a touch on it in its slot, after its own click.
    TowerItemMergeElement* clone = screen->_mergeSlots[2]->SelectedElement();
    ASSERT_NE(clone, nullptr);
    // The weak view of the clone is made before the tap, because the raw pointer must not be
    // followed once the slot has destroyed it.
    engine::Ref<TowerItemMergeElement> cloneRef(clone);
    TapSlot(2);
    EXPECT_FALSE(static_cast<bool>(cloneRef));
    EXPECT_EQ(screen->SlotItems(), (Slots{a, b, std::nullopt}));
    EXPECT_EQ(Said(), "Insert identical towers...");
    // Two of three slots are filled now, so the merge closes again, while the card taken out may
    // be picked once more because it still matches the first.
    EXPECT_FALSE(screen->_mergeButton->Interactable());
    EXPECT_TRUE(Tappable(c));
    // The card of slot 0 resets the screen.
    TapSlot(0);
    // Only slot 0 was touched, yet slot 1 is emptied as well: the first card sets what the others
    // must match, so they cannot stay without it.
    EXPECT_EQ(screen->SlotItems(), (Slots{}));
    EXPECT_EQ(Said(), "Select the towers to merge!");
    for (uint64_t id : {a, b, c}) EXPECT_TRUE(Tappable(id));

    // Levels 3, 2 and 1 in slot order: a level-3 card of the next tier, the second card's
    // level-up refunded into the earnings popup.
    TapCard(a);
    TapCard(b);
    TapCard(c);
    const int coinsBefore = Player().Inventory().Currencies().GetAmountUnsafe(ResourceType("Coin"));
    const auto [fragments, price] = Config().ItemConfiguration().GetUpgradeCostOfLevel(1);
    Tap(screen->_mergeButton.Get());
    Settle();
    EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
    // The new card keeps the highest level, 3. The second card had paid one step, from level 1 to
    // 2, and gets that price back; the third, at level 1, had paid nothing. So the refund is
    // exactly the cost of level 1.
    EXPECT_EQ(Player().Inventory().Currencies().GetAmountUnsafe(ResourceType("Coin")), coinsBefore + price.Amount());
    EXPECT_EQ(Player().Inventory().GetItemAmount(ItemId("MachineGunTowerFragment")), fragments);
    // Makes sure that the loop below meets a card; without one it would check nothing and still
    // pass.
    ASSERT_EQ(Player().Inventory().GetItemAmount(ItemId("MachineGunTowerT2")), 1);
    for (auto* item : Player().Inventory().GetOwnedTowerItems()) {
        if (item->ItemId() == ItemId("MachineGunTowerT2")) {
            EXPECT_EQ(item->Level(), 3);
        }
    }
}

TEST_F(TowerItemMergeScreenTest, TheHighestTierAndTooFewCopiesNeverMerge) {
    ClearCollection();
    Player().SetDeckSlot(0, AddCard("CatapultTowerT1"));
    // Three copies of the top tier are owned, so the refusal comes from the tier and not from a
    // lack of copies.
    const uint64_t top = AddCard("MachineGunTowerT4");
    AddCard("MachineGunTowerT4");
    AddCard("MachineGunTowerT4");
    const uint64_t a = AddCard("RocketTowerT1");
    const uint64_t b = AddCard("RocketTowerT1");
    OpenMergeScreen();
    TapCard(top);
    // The whole list is compared, so this has to be the only message so far.
    EXPECT_EQ(messages, (std::vector<std::string>{"Item is already at max rarity level!"}));
    EXPECT_EQ(Said(), "That tower is already on max rarity level.");
    EXPECT_TRUE(screen->IsSlotEmpty(0));

    // With two copies only, the merge button never opens.
    TapCard(a);
    TapCard(b);
    EXPECT_EQ(screen->SlotItems(), (Slots{a, b, std::nullopt}));
    EXPECT_FALSE(screen->_mergeButton->Interactable());
    // A closed button passes no touch on, so the handler is called directly. It has to refuse by
    // itself: it logs the line below and both cards stay owned.
    screen->OnMergeButtonClicked();
    EXPECT_TRUE(log.Contains("This should not happen. UI must block selection of unmergable items."));
    EXPECT_EQ(Player().Inventory().GetItemAmount(ItemId("RocketTowerT1")), 2);
}

TEST_F(TowerItemMergeScreenTest, ShowingTwiceWiresOnceAndAKilledFlightNeverLands) {
    ClearCollection();
    Player().SetDeckSlot(0, AddCard("CatapultTowerT1"));
    const uint64_t a = AddCard("MachineGunTowerT1");
    const uint64_t b = AddCard("MachineGunTowerT1");
    const uint64_t c = AddCard("MachineGunTowerT1");
    OpenMergeScreen();
    // The screen is already open. If this call wired the handlers a second time, one tap on a card
    // would run its handler twice, which puts the card in and takes it out again.
    screen->Show();
    TapCard(a);
    TapCard(b);
    TapCard(c);
    int merges = 0;
    engine::ScopedConnection m = screen->AMergeOccured.Subscribe([&] { ++merges; });
    Tap(screen->_mergeButton.Get());
    Settle();
    EXPECT_EQ(merges, 1);
    EXPECT_EQ(Player().Inventory().GetItemAmount(ItemId("MachineGunTowerT2")), 1);

    // A card taken and reset within its flight: the flight is dropped, the slot stays empty.
    const uint64_t d = AddCard("MachineGunTowerT1");
    AddCard("MachineGunTowerT1");
    AddCard("MachineGunTowerT1");
    // Shown again after the new cards are added, so that the list has them before one is clicked.
    screen->Show();
    screen->OnTowerItemClicked(d);
    // No frame passes between the two clicks, so the second one meets the first card still in
    // flight and resets it.
    screen->OnTowerItemClicked(d);
    // Longer than the wait in TapCard, so a flight that was not dropped would have landed by now
    // and filled the slot.
    Frames(20);
    EXPECT_TRUE(screen->IsSlotEmpty(0));
    EXPECT_FALSE(Shown(screen->_mergePreviewSlotElement->_towerItemMergePreviewElement->gameObject()));
    EXPECT_EQ(screen->_mergeSlots[0]->SelectedElement(), nullptr);

    // The back button hides the screen; closing the tab does too.
    Tap(screen->_backButton.Get());
    EXPECT_FALSE(screen->IsShown());
    screen->Show();
    tabs->OpenMapTab();
    EXPECT_FALSE(screen->IsShown());
}

TEST_F(TowerItemMergeScreenTest, TheMascotAnswersATouchAndAnEmptyListOfQuotesSaysNothing) {
    ClearCollection();
    AddCard("MachineGunTowerT1");
    OpenMergeScreen();
    QuilletTheTeller* quillet = screen->_quilletTheTeller.Get();
    // Copied by value, because the mascot's own list is cleared further down. Any quote of the
    // list is accepted, as the test does not fix which one is said.
    const std::vector<std::string> quotes = quillet->_onTapQuotes;
    Tap(quillet->_body.Get());
    EXPECT_NE(std::find(quotes.begin(), quotes.end(), Said()), quotes.end()) << Said();
    quillet->_onTapQuotes.clear();
    Tap(quillet->_body.Get());
    // With no quotes the text becomes empty; the quote from the touch before does not stay.
    EXPECT_EQ(Said(), "");
    // It breathes between its two heights.
    const float y0 = quillet->_body->AnchoredPosition().y;
    Frames(15);
    // Holds only if y0 was read at a point of the breath that is followed by a higher one fifteen
    // frames later, so frames added before it can change the result.
    EXPECT_GT(quillet->_body->AnchoredPosition().y, y0);
    EXPECT_THROW(screen->GetElementOf(424242), std::invalid_argument);
}
