// The tower upgrade popup at the ends of a tier's levels, an upgrade paid from it, its tier
// rows, the downgrade popup over it with the refund it shows and pays, and records that name
// no card.
#include "InventoryFixture.h"

#include "engine/ui/Image.h"
#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/parameters/TowerUpgradePopupParameters.h"
#include "progression/ui/earnings/EarningsDisplayPopup.h"
#include "progression/ui/popups/PopupCoverShade.h"
#include "progression/ui/upgrade/DowngradePopupTowerElement.h"
#include "progression/ui/upgrade/StatText.h"
#include "progression/ui/upgrade/TierSkillDescriptionElement.h"
#include "progression/ui/upgrade/TowerDowngradePopup.h"
#include "progression/ui/upgrade/TowerStatElement.h"
#include "progression/ui/upgrade/TowerUpgradePopup.h"
#include "progression/ui/widgets/ItemIndicator.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

// Opens the upgrade popup for one card, and the downgrade popup from it, then compares texts,
// buttons and price tiles with the configuration and with what the inventory gains or loses. SetUp
// fetches both popups once and subscribes to the upgrade popup's static events, whose handlers
// fill the counters that the tests read. Open passes the card's instance id as a parameter record
// and settles, so checks come after it. Googletest builds a new fixture for each test, so the
// counters start at zero. The number formatting has a plain test of its own, without the fixture.
class TowerUpgradePopupsTest : public menutest::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        Boot({"UpgradeManager"});
        // Starts from an empty collection, so the amounts read later come only from what a test
        // adds.
        ClearCollection();
        popup = Frame<TowerUpgradePopup>();
        downgrade = Frame<TowerDowngradePopup>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without a check.
        ASSERT_TRUE(popup && downgrade);
        // The events belong to the class, not to one popup, and the handlers capture this fixture.
        // The connections are therefore kept in a member, so that they do not outlast it.
        connections.Add(TowerUpgradePopup::PopupOpenedForTutorial.Subscribe([this](BuildingId id) { openedFor.push_back(id.ToString()); }));
        connections.Add(TowerUpgradePopup::PopupClosedForTutorial.Subscribe([this] { ++closed; }));
        connections.Add(TowerUpgradePopup::ATowerUpgraded.Subscribe([this] { ++upgraded; }));
        connections.Add(TowerUpgradePopup::ATowerUpgradedForTutorial.Subscribe([this] { ++upgradedForTutorial; }));
        connections.Add(TowerUpgradePopup::ATowerDowngraded.Subscribe([this] { ++downgraded; }));
    }
    void Open(uint64_t id) {
        ui->OpenPopupWithParameters(std::make_shared<TowerUpgradePopupParameters>(id));
        Settle();
    }
    void GiveFragments(int count) { Player().Inventory().AddItem(ItemId("MachineGunTowerFragment"), count, 1); }
    int Coins() { return Player().Inventory().Currencies().GetAmountUnsafe(ResourceType("Coin")); }
    // Skips hidden elements, so the size is the number of stats on view and the index counts only
    // those. For the machine gun, 0 is damage and 1 is shots.
    std::vector<std::string> StatTexts() const {
        std::vector<std::string> out;
        for (const auto& e : popup->_towerStatElements) {
            if (Shown(e->gameObject())) out.push_back(TextOf(e->_statValueText));
        }
        return out;
    }
    // Joins the sprite and the amount of a tile into one string, such as "Icons/Currencies/Coin
    // x5", so that icon, amount and order are compared together. The "x" is already part of the
    // amount text.
    std::vector<std::string> TileTexts(const ItemIndicatorSet& set) const {
        std::vector<std::string> out;
        for (ItemIndicator* t : set.Tiles()) out.push_back(t->_rewardIcon->Sprite() + " " + TextOf(t->_rewardAmountText));
        return out;
    }

    TowerUpgradePopup* popup = nullptr;
    TowerDowngradePopup* downgrade = nullptr;
    engine::ConnectionList connections;
    std::vector<std::string> openedFor;
    int closed = 0, upgraded = 0, upgradedForTutorial = 0, downgraded = 0;
};

} // namespace

TEST(StatTextTest, WritesValuesIncreasesAndDescriptions) {
    // Without the decimal the fraction is cut, not rounded: 6.87 gives 6, not 7.
    EXPECT_EQ(StatText::Value(6.87f, false), "6");
    EXPECT_EQ(StatText::Value(2.5f, true), "2.5");
    // One decimal turns 0.04 into 0.0, which would hide a small increase. Shortest keeps the
    // digits that matter, so increases are written with it.
    EXPECT_EQ(StatText::Value(0.04f, true), "0.0");
    EXPECT_EQ(StatText::Shortest(0.04f), "0.04");
    EXPECT_EQ(StatText::Shortest(0.0055f), "0.0055");
    EXPECT_EQ(StatText::Shortest(2.5f), "2.5");
    EXPECT_EQ(StatText::Shortest(15.0f), "15");
    EXPECT_EQ(StatText::Fill("+{0}% Damage", "15.0"), "+15.0% Damage");
    // A description is data: braces in it are text, not a format.
    EXPECT_EQ(StatText::Fill("{1} {0} {0}", "x"), "{1} x x");
}

TEST_F(TowerUpgradePopupsTest, AtTheTiersEndsTheButtonsAndIncreasesFollowTheRules) {
    // Coins and fragments are plentiful, so that the level alone decides which buttons open.
    SetCurrency("Coin", 100000);
    GiveFragments(1000);
    // One row for each end of the tier: the lowest level cannot go down and the highest cannot go
    // up.
    struct Case {
        int level;
        const char* levelText;
        bool canUpgrade;
        bool canDowngrade;
    };
    const Case cases[] = {
        {1, "Level 1/10", true, false},
        {10, "Level 10/10", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each pass adds a card of its own, so the first card is still owned during the second
        // pass.
        const uint64_t id = AddCard("MachineGunTowerT1", c.level);
        Open(id);
        EXPECT_EQ(CurrentPopupKey(), "TowerUpgradePopup");
        EXPECT_EQ(TextOf(popup->_levelText), c.levelText);
        EXPECT_EQ(TextOf(popup->_towerName), Config().BuildingConfiguration().GetSpecificationOfTower(BuildingId::MachineGunTower).Name);
        EXPECT_EQ(popup->_upgradeButton->Interactable(), c.canUpgrade);
        EXPECT_EQ(popup->_downgradeButton->Interactable(), c.canDowngrade);
        const auto stats = StatTexts();
        ASSERT_EQ(stats.size(), Config().StatConfiguration().GetStatsOfTower(BuildingId::MachineGunTower).size());
        // The machine gun gains 0.6 damage and 0.04 shots per level, written in their shortest form.
        if (c.canUpgrade) {
            EXPECT_NE(stats[0].find("<color=\"green\">+0.6</color>"), std::string::npos) << stats[0];
            EXPECT_NE(stats[1].find("<color=\"green\">+0.04</color>"), std::string::npos) << stats[1];
        } else {
            // At level 10 there is no next level to gain from, so no stat may carry a coloured
            // increase.
            for (const auto& s : stats) EXPECT_EQ(s.find("<color"), std::string::npos) << s;
        }
        // The price of the card's current level: fragments, then coins.
        const auto [fragments, coins] = Config().ItemConfiguration().GetUpgradeCostOfLevel(c.level);
        // Runs for both cases: even at level 10, where the upgrade button is closed, the tiles
        // show the price set for that level.
        EXPECT_EQ(TileTexts(popup->ActiveItemIndicators()),
                  (std::vector<std::string>{"Icons/Fragments/MachineGunTower x" + std::to_string(fragments),
                                            "Icons/Currencies/Coin x" + std::to_string(coins.Amount())}));
        // The popup is closed before the next card is opened, so each pass raises one opened and
        // one closed event.
        ui->CloseCurrentPopup();
        Settle();
    }
    // The event names the tower and not the card, so two different cards give the same name twice.
    EXPECT_EQ(openedFor, (std::vector<std::string>{"MachineGunTower", "MachineGunTower"}));
    EXPECT_EQ(closed, 2);
    // Closing gives the tiles back; none stays active for the next opening to add to.
    EXPECT_EQ(popup->ActiveItemIndicators().Count(), 0u);
}

TEST_F(TowerUpgradePopupsTest, AnUpgradePaysAndRefreshesEverythingAtOnce) {
    const uint64_t id = AddCard("MachineGunTowerT1", 1);
    const auto [fragments, price] = Config().ItemConfiguration().GetUpgradeCostOfLevel(1);
    GiveFragments(fragments);
    // Exactly the price of one upgrade is given. It leaves 0 coins, so the next level cannot be
    // paid, and the closed button checked below follows from that.
    SetCurrency("Coin", price.Amount());
    Open(id);
    const std::string damageBefore = StatTexts()[0];
    Tap(popup->_upgradeButton.Get());
    // Read straight after the tap, without settling: the payment, the level and the texts change
    // together and do not wait for an animation.
    EXPECT_EQ(Player().Inventory().GetItem(id).Level(), 2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(upgradedForTutorial, 1);
    EXPECT_EQ(TextOf(popup->_levelText), "Level 2/10");
    EXPECT_NE(StatTexts()[0], damageBefore);
    // Level 2 of 10 could still rise, but nothing is left to pay for it. The increase is shown
    // only while the upgrade can be bought, so it goes away here.
    EXPECT_EQ(StatTexts()[0].find("<color"), std::string::npos);
    EXPECT_FALSE(popup->_upgradeButton->Interactable());
    EXPECT_TRUE(popup->_downgradeButton->Interactable());
    const auto [nextFragments, nextPrice] = Config().ItemConfiguration().GetUpgradeCostOfLevel(2);
    // The coin tile comes last, after the fragments, and now shows the price of level 2.
    EXPECT_EQ(TileTexts(popup->ActiveItemIndicators()).back(), "Icons/Currencies/Coin x" + std::to_string(nextPrice.Amount()));
    // The icon pulses and comes back to its size.
    Frames(8);
    // Eight frames in, the icon is still larger than normal; sixty more have to bring it back to
    // exactly 1, so that repeated upgrades do not make it grow.
    EXPECT_GT(popup->_towerIcon->transform().LocalScale().x, 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(popup->_towerIcon->transform().LocalScale().x, 1.0f);
    // Pressing again without the price changes nothing.
    popup->OnUpgradeButtonClicked();
    // The handler is called directly, past the closed button, and has to check the price itself:
    // no event is raised and the level stays 2.
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(Player().Inventory().GetItem(id).Level(), 2);
}

TEST_F(TowerUpgradePopupsTest, TierRowsAboveTheCardsTierAreLocked) {
    Open(AddCard("MachineGunTowerT2", 1));
    const auto& bonuses = Config().StatConfiguration().GetTierBonuses(BuildingId::MachineGunTower);
    ASSERT_EQ(bonuses.size(), 3u);
    ASSERT_EQ(popup->_tierSkillDescriptions.size(), 3u);
    // A tier 2 card has reached the tier of the first bonus only, so the first row is open and the
    // two above it stay locked.
    const bool lockedRows[] = {false, true, true};
    for (size_t i = 0; i < 3; ++i) {
        TierSkillDescriptionElement* row = popup->_tierSkillDescriptions[i].Get();
        const glm::vec4 color = Config().ItemConfiguration().GetSpecificationOfTier(bonuses[i].Tier).Color;
        // The unlocked image and the locks exclude each other: a row shows one or the other.
        EXPECT_EQ(Shown(row->_unlockedImage->gameObject()), !lockedRows[i]) << i;
        for (const auto& lock : row->_lockedImages) {
            EXPECT_EQ(Shown(lock->gameObject()), lockedRows[i]) << i;
            // The tier's colour is set on hidden images too, so it is checked whatever the row's
            // state.
            EXPECT_EQ(lock->Color(), color);
        }
        EXPECT_EQ(row->_unlockedImage->Color(), color);
    }
    EXPECT_EQ(TextOf(popup->_tierSkillDescriptions[0]->_descriptionText), "+15.0% Damage");
    // Two bonuses, two lines.
    EXPECT_NE(TextOf(popup->_tierSkillDescriptions[2]->_descriptionText).find('\n'), std::string::npos);
}

TEST_F(TowerUpgradePopupsTest, TheDowngradeOpensOverTheUpgradeShowsTheRefundAndPaysIt) {
    const uint64_t id = AddCard("MachineGunTowerT1", 4);
    // Starting from 0 coins, the amount after the downgrade is the refund itself.
    SetCurrency("Coin", 0);
    Open(id);
    Tap(popup->_downgradeButton.Get());
    Settle();
    EXPECT_EQ(CurrentPopupKey(), "TowerDowngradePopup");
    EXPECT_TRUE(Shown(popup->gameObject()));
    // The question shades the upgrade popup under it, whose buttons stay out of reach; the
    // upgrade popup itself, opened alone, shades nothing.
    EXPECT_TRUE(downgrade->gameObject()->GetComponentInChildren<PopupCoverShade>(true)->Shading());
    EXPECT_FALSE(popup->gameObject()->GetComponentInChildren<PopupCoverShade>(true)->Shading());
    EXPECT_EQ(TextOf(downgrade->_currentTowerIndicatorElement->_levelText), "Level 4");
    EXPECT_EQ(TextOf(downgrade->_resultTowerIndicatorElement->_levelText), "Level 1");
    int fragments = 0, coins = 0;
    // Level 4 was reached by three paid steps, 1 to 2, 2 to 3 and 3 to 4, priced at levels 1, 2
    // and 3. The price of level 4 was never paid, so the sum stops at 3.
    for (int level = 1; level <= 3; ++level) {
        const auto [f, c] = Config().ItemConfiguration().GetUpgradeCostOfLevel(level);
        fragments += f;
        coins += c.Amount();
    }
    // Fragments first, then coins, as the downgrade popup lists them; the last check uses the same
    // two strings in the other order.
    const std::vector<std::string> refund{"Icons/Fragments/MachineGunTower x" + std::to_string(fragments),
                                          "Icons/Currencies/Coin x" + std::to_string(coins)};
    EXPECT_EQ(TileTexts(downgrade->ActiveItemIndicators()), refund);

    // Cancelling closes only the question.
    Tap(downgrade->_cancelButton.Get());
    Settle();
    EXPECT_EQ(CurrentPopupKey(), "TowerUpgradePopup");
    // The refund has only been shown so far. Level 4 after cancelling proves that opening the
    // question changes nothing.
    EXPECT_EQ(Player().Inventory().GetItem(id).Level(), 4);

    Tap(popup->_downgradeButton.Get());
    Settle();
    Tap(downgrade->_acceptButton.Get());
    Settle();
    // Accepting closes the question and also the upgrade popup under it, and the earnings popup
    // takes their place.
    EXPECT_FALSE(Shown(popup->gameObject()));
    EXPECT_FALSE(Shown(downgrade->gameObject()));
    EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
    EXPECT_EQ(Player().Inventory().GetItem(id).Level(), 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Player().Inventory().GetItemAmount(ItemId("MachineGunTowerFragment")), fragments);
    EXPECT_EQ(downgraded, 1);
    Frames(30);
    // The earnings popup puts coins before fragments, the reverse of the downgrade popup, so the
    // two entries are swapped.
    EXPECT_EQ(TileTexts(Frame<EarningsDisplayPopup>()->ActiveItemIndicators()),
              (std::vector<std::string>{refund[1], refund[0]}));
}

TEST_F(TowerUpgradePopupsTest, ARecordThatNamesNoCardIsLoggedAndThePopupCloses) {
    // AddItem returns an instance id, which here belongs to fragments. The loop thus tries an id
    // that nothing has and one that exists but is no tower card.
    const uint64_t fragments = Player().Inventory().AddItem(ItemId("MachineGunTowerFragment"), 3, 1);
    for (uint64_t id : {uint64_t{987654}, fragments}) {
        Open(id);
        EXPECT_FALSE(Shown(popup->gameObject())) << id;
        EXPECT_TRUE(GameLogged("which is no tower card of the player")) << id;
    }
    // Opening by name alone passes no parameters, the second way in which a popup can be left
    // without a card.
    ui->OpenPopupWithName("TowerUpgradePopup");
    Settle();
    EXPECT_FALSE(Shown(popup->gameObject()));
    EXPECT_TRUE(GameLogged("TowerUpgradePopup was opened without its TowerUpgradePopupParameters"));
    ui->OpenPopupWithName("TowerDowngradePopup");
    Settle();
    EXPECT_FALSE(Shown(downgrade->gameObject()));
    // None of these openings may raise the opened event, or its listeners would be told of a popup
    // that closed at once.
    EXPECT_TRUE(openedFor.empty());
}

TEST_F(TowerUpgradePopupsTest, MoreStatsThanElementsFillOnlyTheElements) {
    // The popup is left with two stat elements and one tier row, fewer than the tower needs, to
    // show that filling stops at the elements there are.
    popup->_towerStatElements.resize(2);
    popup->_tierSkillDescriptions.resize(1);
    const uint64_t id = AddCard("RocketTowerT1", 1);
    // The rocket tower must have more than two stats, or the shortened list would not be put to
    // the test.
    ASSERT_GT(Config().StatConfiguration().GetStatsOfTower(BuildingId::RocketTower).size(), 2u);
    Open(id);
    EXPECT_TRUE(Shown(popup->gameObject()));
    // The first two stats are shown and the rest are left out; the popup stays open and logs the
    // shortfall.
    EXPECT_EQ(StatTexts().size(), 2u);
    EXPECT_TRUE(GameLogged("TowerUpgradePopup shows 2 of the"));
}
