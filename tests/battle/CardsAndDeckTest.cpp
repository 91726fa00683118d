/*
 * Checks which cards each kind of level offers, what a refresh costs, and which towers the deck
 * accepts. The offer tests build a selector from a list of towers and a seeded draw context, then
 * test the rules on every offer over hundreds of seeds. The others go through the CardManager and
 * DeckManager of a running battle and look at the coins, the deck slots and the messages that
 * result. Randomness comes from two places, the context's own generator and the source shared by
 * CollectionExtensions, and Context seeds both so that a failing seed can be repeated.
 */
#include "BattleFixture.h"

#include "battle/cards/CardManager.h"
#include "battle/deck/DeckManager.h"
#include "core/utils/CollectionExtensions.h"
#include "data/config/GameConfiguration.h"
#include "progression/shared/MidScreenMessage.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

using namespace varnok;
using battletest::BattleFixture;

// The offers of the card stages and the deck the player takes into battle, on the shipped cards.
class CardsAndDeckTest : public BattleFixture {
protected:
    // The random source and the presenter are shared by the whole program and would outlive the
    // test. The presenter set in the deck test also refers to a local list that is gone by now, so
    // it is removed before the battle is taken down.
    void TearDown() override {
        CollectionExtensions::SetRandomSource(nullptr);
        MidScreenMessage::SetPresenter(nullptr);
        BattleFixture::TearDown();
    }

    static const CardConfiguration& Cards() { return GameConfiguration::Current().CardConfiguration(); }
    static const CardSpecification& Card(const CardId& id) { return Cards().GetCardSpecification(id); }
    // A building card counts as a tower card when the configuration knows its building as a tower;
    // every other building card counts as a path.
    static bool IsTowerCard(const CardId& id) {
        const auto* building = dynamic_cast<const BuildingCardSpecification*>(&Card(id));
        return building && GameConfiguration::Current().BuildingConfiguration().FindTower(building->BuildingToPlace);
    }
    static bool IsPathCard(const CardId& id) { return dynamic_cast<const BuildingCardSpecification*>(&Card(id)) && !IsTowerCard(id); }
    static const BoostCardSpecification* Boost(const CardId& id) { return dynamic_cast<const BoostCardSpecification*>(&Card(id)); }
    // The tower a boost card serves, or none for a boost of every tower or of the base.
    static std::optional<BuildingId> BoostedTower(const CardId& id) {
        BuildingId tower;
        // The card must be a boost, as the cast result is used unchecked; both callers test for
        // that first. IsTowerBoost fills in the tower only for a boost tied to one.
        if (GameConfiguration::Current().BoostConfiguration().IsTowerBoost(Boost(id)->BoostId, tower)) return tower;
        return std::nullopt;
    }
    static std::vector<CardId> TowerCardsOf(const std::vector<BuildingId>& towers) {
        std::vector<CardId> out;
        for (const BuildingId& t : towers) out.push_back(Cards().GetCardIdOfTower(t));
        return out;
    }
    static std::size_t Distinct(const std::vector<CardId>& list) {
        std::vector<CardId> seen;
        for (const CardId& id : list) {
            if (!In(seen, id)) seen.push_back(id);
        }
        return seen.size();
    }
    static bool In(const std::vector<CardId>& list, const CardId& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

    // A draw context with its own seeded generator for the slots' r and the uniform picks.
    static std::function<CardManager::DrawContext()> Context(int cardCount, bool towerPlaced, bool baseFull, uint64_t seed) {
        // Held by a shared pointer so that all contexts made by the returned function draw on from
        // the same sequence. A generator captured by value could start over with each copy and
        // repeat its numbers.
        auto random = std::make_shared<engine::RandomSource>(seed);
        // Takes effect as soon as Context is called, not when the returned function runs, so a
        // selector should draw before the next Context is made. The seed is a different one, for
        // instance 7920 for seed 1, which keeps the two sequences apart.
        CollectionExtensions::SetRandomSource(std::make_shared<engine::RandomSource>(seed * 7919 + 1));
        return [=] {
            CardManager::DrawContext c;
            c.CardCount = cardCount;
            c.AnyTowerPlaced = towerPlaced;
            c.BaseAtFullHp = baseFull;
            c.RandomValue = [random] { return random->Value(); };
            return c;
        };
    }
    static int Coins() { return PlayerDataController::Instance()->Inventory().Currencies()[ResourceType::Coin]; }
    // Takes out exactly what the wallet holds and then adds the amount, so the result does not
    // depend on the coins a new save starts with.
    static void SetCoins(int amount) {
        ResourceContainer& wallet = PlayerDataController::Instance()->Inventory().Currencies();
        wallet.SubtractUnsafe(Resource(ResourceType::Coin, wallet[ResourceType::Coin]));
        wallet.Add(Resource(ResourceType::Coin, amount));
    }
};

TEST_F(CardsAndDeckTest, CampaignOffersKeepTheirRulesOverManySeeds) {
    EnterBattle("Forest");
    const std::vector<BuildingId> deck{BuildingId::MachineGunTower, BuildingId::CatapultTower};
    const std::vector<CardId> deckCards = TowerCardsOf(deck);
    struct Case {
        const char* name;
        int cardCount;
        bool towerPlaced;
        bool baseFull;
    };
    const Case cases[] = {
        {"no tower stands, base whole", 3, false, true},
        {"a tower stands, base whole", 3, true, true},
        {"a tower stands, base hurt, fourth card", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool sawBoost = false, sawRepair = false, sawLaterTowerCard = false;
        // A single offer proves little, as a forbidden card may just not have been drawn. 400
        // seeds also give each allowed kind the chance to appear, which the flags record.
        for (uint64_t seed = 1; seed <= 400; ++seed) {
            CampaignCardSelector selector(deck, Context(c.cardCount, c.towerPlaced, c.baseFull, seed));
            const std::vector<CardId> offer = selector.GetCards();
            // Fatal, because the first slot is read right after it.
            ASSERT_EQ(static_cast<int>(offer.size()), c.cardCount) << "seed " << seed;
            EXPECT_EQ(Distinct(offer), offer.size()) << "seed " << seed;
            EXPECT_TRUE(In(deckCards, offer[0])) << "seed " << seed;
            for (std::size_t slot = 1; slot < offer.size(); ++slot) {
                const CardId& card = offer[slot];
                if (const BoostCardSpecification* boost = Boost(card)) {
                    sawBoost = true;
                    EXPECT_TRUE(c.towerPlaced) << "a boost while no tower stands, seed " << seed;
                    const bool repair = boost->BoostId == BoostId::RepairBaseBy100HpBoost;
                    sawRepair |= repair;
                    EXPECT_FALSE(repair && c.baseFull) << "seed " << seed;
                    const std::optional<BuildingId> tower = BoostedTower(card);
                    EXPECT_TRUE(!tower || std::find(deck.begin(), deck.end(), *tower) != deck.end()) << card.ToString();
                } else if (IsTowerCard(card)) {
                    sawLaterTowerCard = true;
                    EXPECT_TRUE(In(deckCards, card)) << card.ToString();
                } else {
                    EXPECT_TRUE(IsPathCard(card)) << card.ToString();
                }
            }
        }
        // These keep the rules above from passing on offers that never held such a card. With no
        // tower standing no boost may appear, while with a tower standing and the base hurt both a
        // boost and a repair must have been seen.
        EXPECT_EQ(sawBoost, c.towerPlaced);
        EXPECT_EQ(sawRepair, !c.baseFull);
        EXPECT_TRUE(sawLaterTowerCard);
    }
}

TEST_F(CardsAndDeckTest, DailyOffersHoldOnlyTheDailyTowersAndBoostsOverManySeeds) {
    EnterBattle("Forest");
    const std::vector<BuildingId> daily{BuildingId::LaserTower, BuildingId::IceTower, BuildingId::TeslaTower};
    const std::vector<CardId> dailyCards = TowerCardsOf(daily);
    for (bool baseFull : {true, false}) {
        SCOPED_TRACE(baseFull ? "base whole" : "base hurt");
        bool sawRepair = false;
        for (uint64_t seed = 1; seed <= 400; ++seed) {
            // No tower stands here either, yet boosts are expected: unlike the campaign selector,
            // this one does not wait for a placed tower.
            DailyChallengeCardSelector selector(daily, Context(3, false, baseFull, seed));
            const std::vector<CardId> offer = selector.GetCards();
            ASSERT_EQ(offer.size(), 3u) << "seed " << seed;
            EXPECT_EQ(Distinct(offer), offer.size()) << "seed " << seed;
            EXPECT_TRUE(In(dailyCards, offer[0])) << "seed " << seed;
            for (const CardId& card : offer) {
                if (In(dailyCards, card)) continue;
                const BoostCardSpecification* boost = Boost(card);
                // Whatever is not a daily tower has to be a boost, which also rules out path
                // cards. It is fatal because the boost is read next.
                ASSERT_NE(boost, nullptr) << "neither a daily tower nor a boost: " << card.ToString();
                const bool repair = boost->BoostId == BoostId::RepairBaseBy100HpBoost;
                sawRepair |= repair;
                EXPECT_FALSE(repair && baseFull) << "seed " << seed;
                const std::optional<BuildingId> tower = BoostedTower(card);
                EXPECT_TRUE(!tower || std::find(daily.begin(), daily.end(), *tower) != daily.end()) << card.ToString();
            }
        }
        EXPECT_EQ(sawRepair, !baseFull);
    }
}

TEST_F(CardsAndDeckTest, TheTutorialOffersItsTwoCardsWhateverTheCardCount) {
    EnterBattle("Tutorial");
    ASSERT_NE(dynamic_cast<TutorialCardSelector*>(CardManager::Instance()->Selector()), nullptr);
    // Compared as a list, so the order counts too: the tower comes first, then the path.
    EXPECT_EQ(CardManager::Instance()->GetWaveStartCards(), (std::vector<CardId>{CardId::BuildMachineGunTower, CardId::BuildStraight1X1Path}));
}

// More slots than distinct cards a slot could take: the offer ends shorter instead of drawing forever.
TEST_F(CardsAndDeckTest, AnOfferIsShorterWhenTooFewDistinctCardsExist) {
    EnterBattle("Forest");
    // One tower in the deck and none placed leaves only that tower's card and the path cards,
    // since boosts are ruled out. Of the 40 slots, just pathCards + 1 can be filled.
    CampaignCardSelector campaign({BuildingId::MachineGunTower}, Context(40, false, true, 3));
    const std::vector<CardId> offer = campaign.GetCards();
    std::size_t pathCards = Cards().GetCards([](const CardSpecification& c) { return IsPathCard(c.CardId); }).size();
    EXPECT_EQ(offer.size(), pathCards + 1);
    EXPECT_EQ(Distinct(offer), offer.size());

    // A slot whose draws keep landing on offered cards takes a remaining one directly.
    std::vector<CardId> slots{CardId::BuildMachineGunTower};
    const auto random = [] { return 0.5f; };
    // The draw gives the machine gun each time, which is already offered. Of the two cards in the
    // fallback list only the ice tower is new, so it must be the one added.
    EXPECT_TRUE(CardDraw::FillSlot(
        slots, [](float) { return std::optional<CardId>(CardId::BuildMachineGunTower); },
        [] { return std::vector<CardId>{CardId::BuildMachineGunTower, CardId::BuildIceTower}; }, random));
    EXPECT_EQ(slots, (std::vector<CardId>{CardId::BuildMachineGunTower, CardId::BuildIceTower}));
    // The draw gives no card and the only fallback card is already offered, so the slot fails and
    // the list keeps its two cards.
    EXPECT_FALSE(CardDraw::FillSlot(
        slots, [](float) { return std::optional<CardId>(); }, [] { return std::vector<CardId>{CardId::BuildIceTower}; }, random));
    EXPECT_EQ(slots.size(), 2u);
}

TEST_F(CardsAndDeckTest, ARefreshForCoinsPaysOnceAndNeverGoesBelowZero) {
    EnterBattle("Forest");
    CardManager& cards = *CardManager::Instance();
    const int cost = Cards().CardRefreshCost().Amount();
    // SetCoins changes coins only, so the rest of the test has a meaning only while the cost is in
    // coins.
    ASSERT_EQ(Cards().CardRefreshCost().Type(), ResourceType::Coin);
    SetCoins(cost - 1);
    EXPECT_FALSE(cards.CanRefreshCardsWithCurrency());
    // One coin short: the answer is an empty list and the coins stay as they were. With exactly
    // the cost in hand the refresh goes through and leaves zero.
    EXPECT_TRUE(cards.RefreshCardsWithCurrency().empty());
    EXPECT_EQ(Coins(), cost - 1);

    SetCoins(cost);
    EXPECT_TRUE(cards.CanRefreshCardsWithCurrency());
    EXPECT_EQ(static_cast<int>(cards.RefreshCardsWithCurrency().size()), CardManager::CurrentCardCount());
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(cards.RefreshCardsWithCurrency().empty());
    EXPECT_EQ(Coins(), 0);
}

// A fresh save: the machine gun (item 0) in slot 0, a catapult (item 1) in the inventory.
TEST_F(CardsAndDeckTest, TheDeckTakesOneTowerOfAKindInTheLowestFreeSlotAndNeverEmpties) {
    std::vector<std::pair<std::string, float>> messages;
    EnterBattle("Forest");
    MidScreenMessage::SetPresenter([&](const std::string& m, float size) { messages.emplace_back(m, size); });
    PlayerDataController& playerData = *PlayerDataController::Instance();
    PlayerInventory& inventory = playerData.Inventory();
    DeckManager& deck = *DeckManager::Instance();
    const uint64_t laser = inventory.AddItem(ItemId::LaserTowerT1, 1, 1);
    const uint64_t ice = inventory.AddItem(ItemId::IceTowerT2, 1, 1);
    const uint64_t secondMachineGun = inventory.AddItem(ItemId::MachineGunTowerT3, 1, 1);
    const uint64_t key = 3; // the silver key

    // With item 0 in slot 0 and the laser put in slot 3, the lowest free slot is the gap at 2.
    // Once the ice tower fills it, the next free one is 4.
    playerData.SetDeckSlot(1, 1);
    playerData.SetDeckSlot(3, laser);
    int slot = -1;
    ASSERT_TRUE(deck.TryGetAvailableDeckSlot(slot));
    EXPECT_EQ(slot, 2);
    EXPECT_TRUE(deck.TryAddCardToDeck(ice));
    EXPECT_TRUE(playerData.IsTowerSelectedForDeck(ice));
    ASSERT_TRUE(deck.TryGetAvailableDeckSlot(slot));
    EXPECT_EQ(slot, 4);

    EXPECT_FALSE(deck.TryAddCardToDeck(ice)); // already in: refused silently
    EXPECT_FALSE(deck.TryAddCardToDeck(key)); // not a tower
    EXPECT_TRUE(messages.empty());
    // Another item of a higher tier, but the same kind as item 0 already in the deck. This is the
    // one refusal here that tells the player why.
    EXPECT_FALSE(deck.TryAddCardToDeck(secondMachineGun));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Cannot equip same type of towers!");
    EXPECT_FLOAT_EQ(messages[0].second, 25.0f);
    EXPECT_FALSE(playerData.IsTowerSelectedForDeck(secondMachineGun));

    EXPECT_EQ(deck.GetTierOfCard(CardId::BuildIceTower), ItemTier::Good);
    try {
        deck.GetTierOfCard(CardId::BuildTeslaTower);
        ADD_FAILURE() << "a tower outside the deck has no tier";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Could not find tier for " + CardId::BuildTeslaTower.ToString() + ".");
    }

    // The deck holds items 0 and 1, the laser and the ice tower. Taking out three leaves item 0,
    // which must then stay as the last card.
    for (uint64_t id : {uint64_t{1}, laser, ice}) EXPECT_TRUE(deck.TryRemoveCardFromDeck(id));
    ASSERT_EQ(playerData.GetSelectedDeck().size(), 1u);
    EXPECT_FALSE(deck.TryRemoveCardFromDeck(0));
    EXPECT_EQ(playerData.GetSelectedDeck().size(), 1u);
}

TEST_F(CardsAndDeckTest, AFullDeckTakesNoSeventhCard) {
    EnterBattle("Forest");
    PlayerDataController& playerData = *PlayerDataController::Instance();
    PlayerInventory& inventory = playerData.Inventory();
    const ItemId kinds[] = {ItemId::CatapultTowerT1, ItemId::LaserTowerT1, ItemId::IceTowerT1, ItemId::TeslaTowerT1, ItemId::MortarTowerT1};
    // The machine gun of the fresh save is already in slot 0, so these five other kinds fill the
    // deck to six.
    for (const ItemId& kind : kinds) EXPECT_TRUE(DeckManager::Instance()->TryAddCardToDeck(inventory.AddItem(kind, 1, 1)));
    ASSERT_EQ(playerData.GetSelectedDeck().size(), 6u);
    int slot = 0;
    EXPECT_FALSE(DeckManager::Instance()->TryGetAvailableDeckSlot(slot));
    // The slot is set to -1 when none is free, so the 0 it held before does not pass for a result.
    EXPECT_EQ(slot, -1);
    // The flame thrower is a kind the deck does not hold yet, so only the lack of a free slot can
    // be the reason for the refusal.
    EXPECT_FALSE(DeckManager::Instance()->TryAddCardToDeck(inventory.AddItem(ItemId::FlameThrowerTowerT1, 1, 1)));
    EXPECT_EQ(playerData.GetSelectedDeck().size(), 6u);
}

} // namespace
