/*
 * Checks the rules for raising a card's level, taking it back and merging three equal cards into
 * the next tier, against a launched game with its real inventory, deck and save. Each test puts
 * cards, levels or currency in place, calls the manager, then compares both the live state and the
 * saved state. Refused actions are proved by comparing the whole save text before and after. The
 * refund members of the fixture are out-parameters that several calls write in turn, so a later
 * check depends on the last call having reset them.
 */
#include "ProgressionFixture.h"

#include "progression/upgrades/UpgradeManager.h"

using namespace varnok;
using progressiontest::ProgressionTest;

namespace {

// The shipped prices: level 1 costs 3 fragments and 100 coins, level 2 7 and 270, level 3
// 12 and 490, level 4 17 and 750. A normal card goes up to level 10. A new player's machine
// gun card is instance 0, in deck slot 0, with 3 of its fragments and 300 coins.
class UpgradeManagerTest : public ProgressionTest {
protected:
    // The launch has to come before Instance(), and the fatal assertion stops a test here rather
    // than letting it go on to use a null manager.
    void SetUp() override {
        ProgressionTest::SetUp();
        Launch({}, {"UpgradeManager"});
        upgrades = UpgradeManager::Instance();
        ASSERT_NE(upgrades, nullptr);
    }
    static uint64_t AddCard(const char* item, int level) { return Inventory().AddItem(ItemId(item), 1, level); }
    static int Fragments() { return Inventory().GetItemAmount(ItemId("MachineGunTowerFragment")); }
    static int LevelOf(uint64_t id) { return Inventory().GetItem(id).Level(); }

    UpgradeManager* upgrades = nullptr;
    // Kept across calls on purpose: a call that fails has to overwrite what an earlier success
    // left here, and the tests look for that.
    UpgradeManager::Refund currencies;
    std::optional<ItemAndCount> fragments;
};

TEST_F(UpgradeManagerTest, AnUpgradePaysFragmentsAndCoinsForOneLevel) {
    const auto [needed, price] = upgrades->GetUpgradeRequirementsOf(0);
    EXPECT_EQ(needed, ItemAndCount(ItemId("MachineGunTowerFragment"), 3));
    EXPECT_EQ(price, Resource(ResourceType::Coin, 100));
    EXPECT_TRUE(upgrades->CanUpgrade(0));
    EXPECT_TRUE(upgrades->AnyUpgradeAvailable());
    // Taken as a starting count because the launch may already have saved. The upgrade takes coins
    // and fragments and raises the level, yet all of it must reach the save in a single write.
    const int writes = SaveWrites();
    upgrades->UpgradeUnsafe(0);
    EXPECT_EQ(LevelOf(0), 2);
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Fragments(), 0);
    // An amount of 0 could also come from an empty stack left behind, so the item list itself is
    // searched: a stack that is used up has to disappear.
    const auto owned = Inventory().Items();
    EXPECT_TRUE(std::none_of(owned.begin(), owned.end(), [](const auto* i) { return i->ItemId() == ItemId("MachineGunTowerFragment"); }));
    EXPECT_EQ(SaveWrites(), writes + 1);
    EXPECT_EQ(Saved()->Inventory.GetItem(0).Level(), 2);

    // Level 2 needs 7 fragments: nothing happens without them.
    EXPECT_FALSE(upgrades->CanUpgrade(0));
    EXPECT_FALSE(upgrades->AnyUpgradeAvailable());
    const std::string before = SavedText();
    // Despite its name the call checks the requirements itself. With 0 of 7 fragments it must
    // leave the save text identical, without taking the 200 coins that are left.
    upgrades->UpgradeUnsafe(0);
    EXPECT_EQ(SavedText(), before);
    // Keys are no tower: no price at all.
    const auto [noFragments, noPrice] = upgrades->GetUpgradeRequirementsOf(3);
    EXPECT_FALSE(noFragments.has_value());
    EXPECT_EQ(noPrice, Resource());
    EXPECT_FALSE(upgrades->CanUpgrade(3));
}

TEST_F(UpgradeManagerTest, ACardAtOrAboveItsTiersMaximumIsNotUpgraded) {
    // Fragments and coins far beyond any price leave the level as the only possible reason for a
    // refusal.
    Inventory().AddItem(ItemId("MachineGunTowerFragment"), 10000, 1);
    SetCurrency(ResourceType::Coin, 1000000);
    // 10 is the maximum itself and 12 lies beyond it, so a check for equality alone would wrongly
    // let the second card through.
    for (int level : {10, 12}) {
        Inventory().SetItemLevelUnsafe(0, level);
        EXPECT_FALSE(upgrades->CanUpgrade(0)) << level;
        upgrades->UpgradeUnsafe(0);
        EXPECT_EQ(LevelOf(0), level);
    }
    // The counter-check: one level below the maximum the same supplies are enough, which shows
    // that the refusals above were about the level.
    Inventory().SetItemLevelUnsafe(0, 9);
    EXPECT_TRUE(upgrades->CanUpgrade(0));
}

TEST_F(UpgradeManagerTest, ADowngradeRefundsEveryLevelUpAndGoesBackToLevelOne) {
    Inventory().SetItemLevelUnsafe(0, 4);
    int newLevel = -1;
    ASSERT_TRUE(upgrades->TryGetDowngradeRefundsOf(0, currencies, fragments, newLevel));
    // Level 4 was reached by three level-ups, so the prices of levels 1 to 3 come back: 860 coins
    // and 22 fragments. The 750 coins and 17 fragments for leaving level 4 were never paid and
    // must not appear.
    EXPECT_EQ(*currencies, (ResourceContainer{Resource(ResourceType::Coin, 100 + 270 + 490)}));
    EXPECT_EQ(fragments, ItemAndCount(ItemId("MachineGunTowerFragment"), 3 + 7 + 12));
    EXPECT_EQ(newLevel, 1);
    EXPECT_EQ(LevelOf(0), 4); // only asked

    // The refunds are added to what the player already has: 300 + 860 = 1160 coins and 3 + 22 = 25
    // fragments. The out-parameters report the refund alone, not the new totals.
    upgrades->Downgrade(0, currencies, fragments);
    EXPECT_EQ(LevelOf(0), 1);
    EXPECT_EQ(Coins(), 300 + 860);
    EXPECT_EQ(Fragments(), 3 + 22);
    EXPECT_EQ(*currencies, (ResourceContainer{Resource(ResourceType::Coin, 860)}));
    EXPECT_EQ(Saved()->Inventory.GetItemAmount(ItemId("MachineGunTowerFragment")), 25);

    // A level-1 card has nothing to give back.
    const std::string before = SavedText();
    EXPECT_FALSE(upgrades->CanDowngrade(0));
    EXPECT_FALSE(upgrades->TryGetDowngradeRefundsOf(0, currencies, fragments, newLevel));
    // A refusal also writes its outputs: the level becomes 0, no longer the 1 from the earlier
    // success. The refunds end up null and without a value, whereas a refused merge gives an empty
    // container.
    EXPECT_EQ(newLevel, 0);
    upgrades->Downgrade(0, currencies, fragments);
    EXPECT_FALSE(currencies);
    EXPECT_FALSE(fragments);
    EXPECT_EQ(SavedText(), before);
}

TEST_F(UpgradeManagerTest, AMergeKeepsTheFirstCardsLevelRefundsTheOthersAndPutsTheNewCardInTheirDeckPlace) {
    const uint64_t a = AddCard("RocketTowerT1", 5);
    const uint64_t b = AddCard("RocketTowerT1", 3);
    const uint64_t c = AddCard("RocketTowerT1", 1);
    PlayerData().SetDeckSlot(1, a);
    PlayerData().SetDeckSlot(2, b);
    EXPECT_TRUE(upgrades->IsMergeable(a));
    EXPECT_TRUE(upgrades->AnyMergeableItems());
    const auto others = upgrades->GetItemsMergeableWith(a);
    // The card asked about is left out of its own list, and a different level is no obstacle:
    // levels 3 and 1 both go with level 5.
    EXPECT_EQ(std::vector<uint64_t>(others.begin(), others.end()), (std::vector<uint64_t>{b, c}));
    ItemId preview;
    int level = 0;
    ASSERT_TRUE(upgrades->TryGetMergePreviewOfItem(a, preview, level));
    EXPECT_EQ(preview, ItemId("RocketTowerT2"));
    EXPECT_EQ(level, 5);

    const int coins = Coins();
    const int writes = SaveWrites();
    uint64_t merged = 0;
    ItemAndCount refundedFragments;
    // The level-5 card comes first and hands its level to the new card, so its own four level-ups
    // are not refunded.
    const uint64_t cards[] = {a, b, c};
    ASSERT_TRUE(upgrades->TryMergeItems(cards, merged, currencies, refundedFragments));
    EXPECT_EQ(SaveWrites(), writes + 1);
    EXPECT_EQ(Inventory().GetItemIdOf(merged), ItemId("RocketTowerT2"));
    EXPECT_EQ(LevelOf(merged), 5);
    EXPECT_EQ(Inventory().GetItemAmount(ItemId("RocketTowerT1")), 0);
    // The level-3 card's two level-ups come back; the level-1 card had none.
    EXPECT_EQ(*currencies, (ResourceContainer{Resource(ResourceType::Coin, 370)}));
    // Only card b pays back: 3 + 7 fragments here and 100 + 270 coins above, for its steps from
    // level 1 to 3.
    EXPECT_EQ(refundedFragments, ItemAndCount(ItemId("RocketTowerFragment"), 10));
    EXPECT_EQ(Coins(), coins + 370);
    EXPECT_EQ(Inventory().GetItemAmount(ItemId("RocketTowerFragment")), 10);
    EXPECT_FALSE(PlayerData().IsTowerSelectedForDeck(a));
    EXPECT_FALSE(PlayerData().IsTowerSelectedForDeck(b));
    EXPECT_TRUE(PlayerData().IsTowerSelectedForDeck(0));
    // The new card stands where the first of them stood; the other place is free.
    EXPECT_EQ(PlayerData().GetSelectedDeck(), (std::vector<DeckSlot>{{0, 0}, {1, merged}}));
    EXPECT_EQ(Saved()->SelectedDeckPersistentData.Slots, PlayerData().GetSelectedDeck());
}

TEST_F(UpgradeManagerTest, MergingTheDecksOnlyCardLeavesTheNewCardInTheDeck) {
    // A new player's deck is the machine gun alone (instance 0, slot 0); the deck card is merged
    // once as the last card and once, a fresh one put in its place, as the first.
    for (bool deckCardFirst : {false, true}) {
        SCOPED_TRACE(deckCardFirst);
        uint64_t deckCard = 0;
        // The first pass uses instance 0, which its merge consumes. The second pass therefore
        // needs a new card, which takes slot 0 from the card merged before.
        if (deckCardFirst) {
            deckCard = AddCard("MachineGunTowerT1", 1);
            PlayerData().SetDeckSlot(0, deckCard);
        }
        ASSERT_EQ(PlayerData().GetSelectedDeck(), (std::vector<DeckSlot>{{0, deckCard}}));
        const uint64_t b = AddCard("MachineGunTowerT1", 1);
        const uint64_t c = AddCard("MachineGunTowerT1", 1);
        const std::vector<uint64_t> cards = deckCardFirst ? std::vector<uint64_t>{deckCard, b, c} : std::vector<uint64_t>{b, c, deckCard};
        uint64_t merged = 0;
        ItemAndCount refundedFragments;
        ASSERT_TRUE(upgrades->TryMergeItems(cards, merged, currencies, refundedFragments));
        // The new card must take slot 0 whether the deck card was given first or last; the two
        // cards from outside the deck must not lead to an empty deck.
        EXPECT_EQ(PlayerData().GetSelectedDeck(), (std::vector<DeckSlot>{{0, merged}}));
        EXPECT_EQ(Saved()->SelectedDeckPersistentData.Slots, PlayerData().GetSelectedDeck());
    }
}

TEST_F(UpgradeManagerTest, AMergeThatCannotBeMadeChangesNothingAndGivesFreshEmptyRefunds) {
    const uint64_t a = AddCard("RocketTowerT1", 4);
    const uint64_t b = AddCard("RocketTowerT1", 4);
    const uint64_t c = AddCard("RocketTowerT1", 4);
    const uint64_t other = AddCard("MortarTowerT1", 4);
    const uint64_t top1 = AddCard("RocketTowerT4", 1);
    const uint64_t top2 = AddCard("RocketTowerT4", 1);
    const uint64_t top3 = AddCard("RocketTowerT4", 1);
    // Three copies are owned, so only the tier can be the reason here.
    EXPECT_FALSE(upgrades->IsMergeable(top1)); // the last tier has none after it
    EXPECT_FALSE(upgrades->IsMergeable(other));  // one copy only
    struct Case {
        const char* name;
        std::vector<uint64_t> cards;
    };
    const std::vector<Case> cases = {
        {"one card three times", {a, a, a}},
        {"two cards", {a, b}},
        {"four cards", {a, b, c, a}},
        {"a card of another tower last", {a, b, other}},
        {"a card that is not owned", {a, b, 999}},
        {"cards of the last tier", {top1, top2, top3}},
    };
    for (const Case& test : cases) {
        const std::string before = SavedText();
        // Deliberately stale outputs: 77 and 5 fragments have to be replaced by 0 and an empty
        // value, so that a caller can't mistake leftovers for a result.
        uint64_t merged = 77;
        ItemAndCount refundedFragments(ItemId("RocketTowerFragment"), 5);
        EXPECT_FALSE(upgrades->TryMergeItems(test.cards, merged, currencies, refundedFragments)) << test.name;
        EXPECT_EQ(merged, 0u) << test.name;
        ASSERT_TRUE(currencies) << test.name;
        EXPECT_TRUE(currencies->IsEmpty()) << test.name;
        // The shared empty container must not be handed out, since a caller adding to it would
        // change what everyone else takes for empty.
        EXPECT_NE(currencies.get(), &ResourceContainer::Empty()) << test.name;
        EXPECT_EQ(refundedFragments, ItemAndCount()) << test.name;
        EXPECT_EQ(SavedText(), before) << test.name;
        EXPECT_EQ(LevelOf(b), 4) << test.name;
    }
    // The refund container belongs to the caller, who may fill it.
    currencies->Add(Resource(ResourceType::Coin, 1));
    EXPECT_TRUE(ResourceContainer::Empty().IsEmpty());
}

} // namespace
