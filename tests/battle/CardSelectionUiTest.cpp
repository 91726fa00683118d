/*
 * Checks the row of cards the player picks from: its staggered opening, the single choice per
 * opening, the texts on the cards and the refresh control. The fixture builds a row on the screen
 * and answers its questions from plain members. SetupCards fills the slots with closed cards,
 * OpenCards opens them one by one, and the row then subscribes to the event that tapped cards
 * raise. A tap thus travels from the card through that shared event to the row, which reports a
 * building or a boost to the lists kept here.
 */
#include "support/ScreensFixture.h"

#include "battle/ui/CardSelectionElement.h"
#include "battle/ui/RefreshCardsButton.h"
#include "battle/ui/SelectionCard.h"
#include "data/config/GameConfiguration.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ui/RewardedAdButton.h"
#include "progression/ui/ShopItemPriceIndicator.h"

using namespace varnok;

namespace {

// The source callbacks read tier, canPay, adReady and refreshed when they are called, so a test
// can change an answer in the middle of its run without handing the sources over again.
class CardSelectionUiTest : public testsupport::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Boot();
        row = CardSelectionElement::Build(ui->gameObject());
        sources.TierOfCard = [this](const CardId&) { return tier; };
        sources.CanRefreshCardsWithCurrency = [this] { return canPay; };
        sources.CanRefreshCardsWithRewardedAd = [this] { return adReady; };
        sources.RefreshCardsWithCurrency = [this] {
            ++paidRefreshes;
            return refreshed;
        };
        sources.RefreshCards = [this] {
            ++adRefreshes;
            return refreshed;
        };
        row->SetSources(sources);
        row->Initialize();
        links += row->BuildingCardSelected.Subscribe([this](const BuildingId& id) { built.push_back(id.ToString()); });
        links += row->BoostCardSelected.Subscribe([this](const CardId& id) { boosts.push_back(id.ToString()); });
        links += CardSelectionElement::CardsOpenedForTutorial.Subscribe([this](const std::vector<SelectionCard*>& cards) {
            opened.push_back(cards.size());
        });
        links += CardSelectionElement::ACardSelectedForTutorial.Subscribe([this] { ++tutorialTaps; });
    }
    SelectionCard* Card(std::size_t i) { return row->SelectionCards().at(i).Get(); }
    glm::vec2 At(SelectionCard* card) { return CentreOf(*card->gameObject()->GetComponent<engine::ui::RectTransform>()); }
    float Scale(SelectionCard* card) { return card->gameObject()->transform().LocalScale().x; }
    RefreshCardsButton* Refresh() { return row->_refreshCardsButton.Get(); }

    CardSelectionElement* row = nullptr;
    CardRowSources sources;
    ItemTier tier = ItemTier::Better;
    bool canPay = false;
    bool adReady = false;
    int paidRefreshes = 0;
    int adRefreshes = 0;
    std::vector<CardId> refreshed{CardId("BuildMortarTower"), CardId("BuildTeslaTower"), CardId("BuildLaserTower")};
    std::vector<std::string> built, boosts;
    std::vector<std::size_t> opened;
    int tutorialTaps = 0;
    // Being the last member, this is destroyed first, while the lists and counters its callbacks
    // write to still exist.
    engine::ConnectionList links;
};

// The order matters to the tests: slot 0 is a tower, slot 1 a path, slot 2 a boost.
const std::vector<CardId> Offer{CardId("BuildMachineGunTower"), CardId("BuildStraight1X1Path"), CardId("RepairBaseBy100HpBoost")};

TEST_F(CardSelectionUiTest, CardsOpenATenthOfASecondApartAndTheRowTakesTapsAtPointEight) {
    row->SetupCards(Offer);
    ASSERT_EQ(row->SelectionCards().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Scale(Card(i)), 0.0f);
        EXPECT_FALSE(Card(i)->Interactable);
    }
    // The cards open at about 0.1, 0.2 and 0.3 s. The checks at 0.08, 0.14, 0.24 and 0.34 s fall
    // between those times, so each one finds exactly one more card taking taps than the check
    // before.
    row->OpenCards();
    // A card takes taps from its opening tween's first frame.
    Frames(4); // 0.08 s
    EXPECT_FALSE(Card(0)->Interactable);
    Frames(3); // 0.14 s
    EXPECT_TRUE(Card(0)->Interactable);
    EXPECT_FALSE(Card(1)->Interactable);
    Frames(5); // 0.24 s
    EXPECT_TRUE(Card(1)->Interactable);
    EXPECT_FALSE(Card(2)->Interactable);
    Frames(5); // 0.34 s
    EXPECT_TRUE(Card(2)->Interactable);
    EXPECT_FALSE(row->Subscribed());
    EXPECT_FALSE(row->_selectACardGroup->ActiveSelf());

    // A tap on an opening card is raised by the card, but the row does not listen yet.
    int raised = 0;
    // Listens beside the row on the same event, which tells a tap the card did not raise from one
    // the row did not take.
    engine::ScopedConnection link = SelectionCard::OnSelected.Subscribe([&](const CardId&, CardType) { ++raised; });
    Tap(At(Card(0)));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(built.empty());

    Frames(22); // 0.80 s and a little
    EXPECT_TRUE(row->Subscribed());
    EXPECT_TRUE(row->_selectACardGroup->ActiveSelf());
    EXPECT_TRUE(Refresh()->gameObject()->ActiveSelf());
    EXPECT_EQ(opened, std::vector<std::size_t>{3});
    Frames(10);
    EXPECT_FLOAT_EQ(Scale(Card(2)), 1.0f);
    Tap(At(Card(0)));
    EXPECT_EQ(built, std::vector<std::string>{"MachineGunTower"});
    EXPECT_EQ(tutorialTaps, 1);
}

TEST_F(CardSelectionUiTest, ACardIsChosenOnceEvenWithTwoFingersInOneFrameOrASecondTap) {
    row->SetupCards(Offer);
    row->OpenCards();
    Frames(50);
    ASSERT_TRUE(row->Subscribed());
    // Two fingers on the path card and the boost card in the same frame: both cards raise
    // their tap, the row takes the first.
    int raised = 0;
    engine::ScopedConnection link = SelectionCard::OnSelected.Subscribe([&](const CardId&, CardType) { ++raised; });
    // Both touches are queued before the frame runs and have their own pointer numbers, so one
    // frame handles them together. The row must lock itself on the first event, before the second
    // card raises its own.
    engine::Input::Queue({0, engine::PointerPhase::Down, At(Card(2))});
    engine::Input::Queue({1, engine::PointerPhase::Down, At(Card(1))});
    Frames(1);
    EXPECT_EQ(raised, 2);
    // The sum is checked because it does not matter which of the two cards came first, only that
    // one was taken.
    EXPECT_EQ(boosts.size() + built.size(), 1u);
    EXPECT_EQ(tutorialTaps, 1);
    // And again before anything closed the row.
    Tap(At(Card(0)));
    EXPECT_EQ(boosts.size() + built.size(), 1u);
    // Closing, then opening again, takes the next choice.
    row->CloseCards();
    Frames(50);
    EXPECT_FLOAT_EQ(Scale(Card(0)), 0.0f);
    row->OpenCards();
    Frames(50);
    Tap(At(Card(0)));
    EXPECT_EQ(boosts.size() + built.size(), 2u);
}

TEST_F(CardSelectionUiTest, BoostAndBuildingCardsAreReportedAsTheirCardAndTheirBuilding) {
    row->SetupCards(Offer);
    row->OpenCards();
    Frames(50);
    Tap(At(Card(2)));
    EXPECT_EQ(boosts, std::vector<std::string>{"RepairBaseBy100HpBoost"});
    // Opening again is enough to allow a new choice; the row need not be closed first.
    row->OpenCards();
    Frames(50);
    Tap(At(Card(1)));
    EXPECT_EQ(built, std::vector<std::string>{"Straight1X1Path"});
}

TEST_F(CardSelectionUiTest, ClosingPassesOverEmptySlotsAndOpeningStopsAtTheFirst) {
    // The replaced template makes no card, which leaves the boost's slot 1 empty between two
    // filled ones.
    row->_boostCardTemplate = [](engine::Object*) { return static_cast<SelectionCard*>(nullptr); };
    row->SetupCards({CardId("BuildMachineGunTower"), CardId("RepairBaseBy100HpBoost"), CardId("BuildStraight1X1Path")});
    EXPECT_EQ(Card(1), nullptr);
    row->OpenCards();
    Frames(50);
    EXPECT_TRUE(Card(0)->Interactable);
    // Opening goes from slot to slot and ends at the empty one, so the card behind it stays
    // closed.
    EXPECT_FALSE(Card(2)->Interactable);
    // The event counts the slots, the empty one included, not the cards that opened.
    EXPECT_EQ(opened, std::vector<std::size_t>{3});
    row->CloseCards();
    Frames(50);
    EXPECT_FLOAT_EQ(Scale(Card(0)), 0.0f);
}

TEST_F(CardSelectionUiTest, DescriptionsBreakAtBackslashNAndTowerCardsShowTheirTier) {
    row->SetupCards(Offer);
    SelectionCard* tower = Card(0);
    // The doubled backslash in the source is one backslash followed by the letter n in the text;
    // that pair becomes a line break. A backslash without the n, as in the last case, stays.
    EXPECT_EQ(tower->BuildEnvironmentText("Fast shots\\nLow damage"), "Fast shots\nLow damage");
    EXPECT_EQ(tower->BuildEnvironmentText("No break here"), "No break here");
    EXPECT_EQ(tower->BuildEnvironmentText("a\\nb\\nc"), "a\nb\nc");
    EXPECT_EQ(tower->BuildEnvironmentText("ends with \\"), "ends with \\");

    const ItemTierSpecification& better = GameConfiguration::Instance()->ItemConfiguration().GetSpecificationOfTier(ItemTier::Better);
    auto* building = dynamic_cast<BuildingSelectionCard*>(tower);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->_cardTierText->Value(), "BETTER");
    EXPECT_EQ(building->_cardTierText->Color(), better.TextColor);
    EXPECT_TRUE(building->_cardTierText->gameObject()->ActiveSelf());
    // Towers and paths share one card class, so only the hidden tier label tells them apart here.
    auto* path = dynamic_cast<BuildingSelectionCard*>(Card(1));
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->_cardTierText->gameObject()->ActiveSelf());
    EXPECT_NE(dynamic_cast<BoostSelectionCard*>(Card(2)), nullptr);
    EXPECT_EQ(Card(2)->CardType(), CardType::Boost);

    const struct {
        ItemTier tier;
        const char* label;
    } tiers[] = {{ItemTier::Normal, "NORMAL"}, {ItemTier::Good, "GOOD"}, {ItemTier::Excellent, "EXCELLENT"}};
    for (const auto& t : tiers) {
        tier = t.tier;
        // The tier is asked for while the row is set up, so it has to change before this call. The
        // card is then fetched anew from its slot.
        row->SetupCards(Offer);
        Frames(1);
        EXPECT_EQ(dynamic_cast<BuildingSelectionCard*>(Card(0))->_cardTierText->Value(), t.label);
    }
}

TEST_F(CardSelectionUiTest, TheRefreshOffersCurrencyBeforeAnAdAndNothingWithoutEither) {
    struct Case {
        bool canPay, adReady, currencyShown, adShown;
    };
    const Case cases[] = {{true, true, true, false}, {true, false, true, false}, {false, true, false, true}, {false, false, false, false}};
    row->SetupCards(Offer);
    for (const Case& c : cases) {
        canPay = c.canPay;
        adReady = c.adReady;
        // Show asks both sources again. When both say yes, the currency wins and the ad stays
        // hidden.
        Refresh()->Show();
        EXPECT_EQ(Refresh()->CurrencyOffered(), c.currencyShown) << c.canPay << c.adReady;
        EXPECT_EQ(Refresh()->AdvertisementOffered(), c.adShown) << c.canPay << c.adReady;
    }
    // The price is the configured cost, in its own currency.
    const Resource& cost = GameConfiguration::Instance()->CardConfiguration().CardRefreshCost();
    EXPECT_EQ(Refresh()->_priceIndicator->PriceText()->Value(), "x" + std::to_string(cost.Amount()));
}

TEST_F(CardSelectionUiTest, ARefreshHidesTheControlUntilTheNewRowHasOpened) {
    canPay = true;
    row->SetupCards(Offer);
    row->OpenCards();
    Frames(50);
    ASSERT_TRUE(Refresh()->CurrencyOffered());
    // All of this happens inside the press: the cards are paid for and replaced, the row stops
    // listening and the control hides, with no frame in between.
    Refresh()->_selfButton->Press();
    EXPECT_EQ(paidRefreshes, 1);
    EXPECT_FALSE(Refresh()->gameObject()->ActiveSelf());
    EXPECT_FALSE(row->Subscribed());
    EXPECT_EQ(Card(0)->CardId().ToString(), "BuildMortarTower");
    // Taps on the new cards wait for the new row to open.
    Frames(20);
    // 0.4 s after the refresh the new row is still opening, so this tap is lost to it.
    Tap(At(Card(0)));
    EXPECT_TRUE(built.empty());
    // When it has opened the control is evaluated again: no more gems, an ad is ready.
    canPay = false;
    // Both answers change before the new row has opened, as that is the moment the control asks
    // again; 20 + 30 frames make 1 s, past the 0.8 s it takes.
    adReady = true;
    Frames(30);
    EXPECT_TRUE(Refresh()->AdvertisementOffered());
    EXPECT_EQ(opened.size(), 2u);

    // The advertisement refresh: the new offer comes after the reward.
    refreshed = {CardId("BuildIceTower"), CardId("BuildCatapultTower"), CardId("BuildFlameThrower")};
    Refresh()->_rewardedAdButton->Press();
    // The ad needs time to run, and the new cards arrive only after it, so 3 s are allowed here.
    Frames(150);
    EXPECT_EQ(adRefreshes, 1);
    EXPECT_EQ(Card(0)->CardId().ToString(), "BuildIceTower");
}

} // namespace
