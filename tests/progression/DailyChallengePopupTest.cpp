// The daily-challenge popup met through touches: as many open slots as the deck holds cards,
// each offering the deck's towers; a choice is stored at once and shown again next time; a
// locked slot answers a touch; the start needs the first two towers and a chance left today.
#include "InventoryFixture.h"

#include "battle/building/BattleTowers.h"
#include "engine/Clock.h"
#include "engine/ui/Image.h"
#include "progression/dailychallenge/DailyChallengeController.h"
#include "progression/ui/dailychallenge/DailyChallengePopup.h"
#include "progression/ui/dailychallenge/TowerSelectionElement.h"
#include "progression/ui/dailychallenge/TvkDropdown.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

constexpr int64_t Midnight = 1798761600; // 2027-01-01 00:00 UTC
constexpr int64_t Day = 24 * 3600;

// What a slot shows.
enum class Shows { Locked, Plus, Tower };

// Each test fills the deck with Deck and stores earlier choices through Player() before Open,
// because slots and their options are checked as they stand once the popup has opened. The clock
// stands at 10:00 UTC, so no test reaches the next midnight unless it moves the clock itself.
class DailyChallengePopupTest : public menutest::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        // Set before Boot, so that the systems started there already read the fixed time and not
        // the machine's.
        SetClock(Midnight + 10 * 3600);
        Boot({"DailyChallengeController"});
        // Drops the cards a new save comes with; the number of open slots then depends on a test's
        // own Deck call alone.
        ClearCollection();
    }
    void TearDown() override {
        // The override is static and outlives the fixture, so it is lifted here; otherwise the
        // next test in the process would start at this test's time.
        engine::Clock::SetOverride(std::nullopt);
        InventoryFixture::TearDown();
    }
    static void SetClock(int64_t unixSeconds) {
        engine::Clock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
    }
    // Cards of the given kinds in the deck's places, in order.
    void Deck(const std::vector<std::string>& cards) {
        // Places past the end of the list keep what they held, so a test that deals a second deck
        // has to call ClearCollection first.
        for (size_t i = 0; i < cards.size(); ++i) Player().SetDeckSlot(static_cast<int>(i), AddCard(cards[i]));
    }
    // Has to run again after Close or Restart, since it is what sets popup to the frame now on the
    // screen. A failed assertion in here leaves this helper only, and the test goes on.
    void Open() {
        ui->OpenPanelWithName("MainMenuPanel");
        Settle();
        ui->OpenPopupWithName("DailyChallengePopup");
        Settle();
        popup = Frame<DailyChallengePopup>();
        ASSERT_EQ(CurrentPopupKey(), "DailyChallengePopup");
    }
    void Close() {
        popup->Close();
        Settle();
    }
    TowerSelectionElement* Slot(int i) const { return popup->_towerSelectionElements[static_cast<size_t>(i)].Get(); }
    // The three images exclude each other, so their visibility adds up to exactly 1. With both
    // lock and plus visible the sum is 2 and the expectation fails, though Locked is still
    // returned; with none visible the sum is 0 and the result falls through to Tower.
    static Shows WhatItShows(const TowerSelectionElement* e) {
        const int shown = Shown(e->_lockedImage->gameObject()) + Shown(e->_plusImage->gameObject()) + Shown(e->_towerImageFrame->gameObject());
        EXPECT_EQ(shown, 1) << "slot " << e->Slot << " shows one thing at a time";
        if (Shown(e->_lockedImage->gameObject())) return Shows::Locked;
        return Shown(e->_plusImage->gameObject()) ? Shows::Plus : Shows::Tower;
    }
    std::vector<Shows> AllShown() const {
        std::vector<Shows> all;
        for (const auto& e : popup->_towerSelectionElements) all.push_back(WhatItShows(e.Get()));
        return all;
    }
    // Opens the slot's list and touches its option.
    void Choose(int slot, int option) {
        // Works for open slots only: a locked one does not expand, and the assertion below then
        // ends the helper before any row is touched.
        Tap(Slot(slot));
        TvkDropdown* dropdown = Slot(slot)->_dropdown.Get();
        ASSERT_TRUE(dropdown->IsExpanded());
        Frames(1); // the list's rows are laid out
        // Rows are named by their zero-based option index, which is also the index of the card in
        // the deck: "Item 1" is the second card's tower.
        engine::Object* row = dropdown->List()->FindChild("Item " + std::to_string(option));
        ASSERT_NE(row, nullptr);
        Tap(row);
        EXPECT_FALSE(dropdown->IsExpanded());
    }
    // Reads the player's data and not the popup, and does not ask whether the tower is still in
    // the deck. A slot can therefore show its lock while a tower is stored for it.
    std::optional<BuildingId> Stored(int slot) const {
        BuildingId tower;
        if (!PlayerDataController::Instance()->TryGetDailyChallengeSlot(slot, tower)) return std::nullopt;
        return tower;
    }
    void PressStart() {
        Tap(popup->_startChallengeButton.Get());
        Frames(2);
    }

    DailyChallengePopup* popup = nullptr;
};

} // namespace

TEST_F(DailyChallengePopupTest, AsManySlotsOpenAsTheDeckHoldsCardsEachOfferingTheDecksTowers) {
    struct Case {
        std::vector<std::string> deck;
        std::vector<Shows> shown;
    };
    using enum Shows;
    const Case cases[] = {
        {{"MachineGunTowerT1"}, {Plus, Locked, Locked, Locked, Locked, Locked}},
        {{"MachineGunTowerT1", "CatapultTowerT1"}, {Plus, Plus, Locked, Locked, Locked, Locked}},
        {{"MachineGunTowerT1", "CatapultTowerT1", "RocketTowerT1", "MachineGunTowerT2", "CatapultTowerT1", "RocketTowerT1"},
         {Plus, Plus, Plus, Plus, Plus, Plus}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck.size());
        // Without this the cards of the previous case would stay in the collection.
        ClearCollection();
        Deck(c.deck);
        Open();
        EXPECT_EQ(AllShown(), c.shown);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            TowerSelectionElement* e = Slot(static_cast<int>(i));
            EXPECT_EQ(Shown(e->_dropdownArrow->gameObject()), c.shown[i] != Locked);
            EXPECT_EQ(e->_dropdown->Locked(), c.shown[i] == Locked);
            // -1 stands for no option selected; nothing has been stored for these slots.
            EXPECT_EQ(e->_dropdown->Value(), -1);
            // One option per deck card, in deck order; the same tower may come twice.
            std::vector<std::string> offered;
            for (const TowerSelectionDropdownOption& o : e->Options()) offered.push_back(Config().BuildingConfiguration().GetSpecificationOfTower(o.BuildingId).Name);
            std::vector<std::string> expected;
            for (const std::string& card : c.deck) {
                // The expected names are reached from the card, through its item specification to
                // the related tower, while the offered ones come from the option's building id.
                // Both ways have to meet at the same tower.
                const auto& item = Config().ItemConfiguration().GetSpecificationOfItem<TowerItemSpecification>(ItemId(card));
                expected.push_back(Config().BuildingConfiguration().GetSpecificationOfTower(item.RelatedTower).Name);
            }
            // Checked for locked slots too: they carry the full option list and are only kept from
            // opening it.
            EXPECT_EQ(offered, expected);
        }
        Close();
    }
}

TEST_F(DailyChallengePopupTest, AChoiceIsStoredAtOnceAndShownWhenThePopupOpensAgain) {
    Deck({"MachineGunTowerT1", "CatapultTowerT1"});
    Open();
    // The first option of an empty slot is a change: it is stored.
    Choose(0, 0);
    EXPECT_EQ(Stored(0), BuildingId::MachineGunTower);
    // The plus gives way to the tower as soon as the option is touched, without reopening the
    // popup.
    EXPECT_EQ(WhatItShows(Slot(0)), Shows::Tower);
    EXPECT_EQ(Slot(0)->_towerImage->Sprite(), Config().BuildingConfiguration().GetSpecificationOfTower(BuildingId::MachineGunTower).Icon);
    Choose(1, 1);
    EXPECT_EQ(Stored(1), BuildingId::CatapultTower);
    // A slot changes its mind.
    Choose(0, 1);
    EXPECT_EQ(Stored(0), BuildingId::CatapultTower);
    EXPECT_EQ(Slot(0)->_towerImage->Sprite(), Config().BuildingConfiguration().GetSpecificationOfTower(BuildingId::CatapultTower).Icon);
    Close();

    // Across a restart of the game the choices come back.
    Restart({"DailyChallengeController"});
    Open();
    using enum Shows;
    EXPECT_EQ(AllShown(), (std::vector<Shows>{Tower, Tower, Locked, Locked, Locked, Locked}));
    // The selected option is found again from the stored tower. The deck order makes the machine
    // gun option 0 and the catapult option 1, and both slots ended on the catapult, so both read
    // 1. Two slots may hold the same tower.
    EXPECT_EQ(Slot(0)->_dropdown->Value(), 1);
    EXPECT_EQ(Slot(1)->_dropdown->Value(), 1);
}

// A slot locked since its tower was chosen (a card has left the deck) keeps showing that tower,
// which the challenge plays, and cannot be changed; one whose tower has left the deck shows its lock.
TEST_F(DailyChallengePopupTest, ALockedSlotSaysSoAndShowsTheTowerTheChallengePlays) {
    Deck({"MachineGunTowerT1", "RocketTowerT1"});
    // Stored while the deck held the catapult too.
    Player().SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
    // Written straight to the player's data, because the popup offers only towers of the present
    // deck and could not make this choice.
    Player().SetDailyChallengeSlot(1, BuildingId::CatapultTower);
    Player().SetDailyChallengeSlot(2, BuildingId::RocketTower);
    Player().SetDailyChallengeSlot(3, BuildingId::CatapultTower);
    Open();
    using enum Shows;
    // Two cards open slots 0 and 1. Slot 0's machine gun is in the deck, so it shows; slot 1's
    // catapult is not, so the open slot falls back to the plus. Slot 2 is locked but its rocket is
    // in the deck, so the tower wins over the lock; slot 3 is locked and its catapult is gone, so
    // the lock shows. Slots 4 and 5 have nothing stored.
    EXPECT_EQ(AllShown(), (std::vector<Shows>{Tower, Plus, Tower, Locked, Locked, Locked}));
    EXPECT_EQ(Slot(2)->_towerImage->Sprite(), Config().BuildingConfiguration().GetSpecificationOfTower(BuildingId::RocketTower).Icon);
    EXPECT_TRUE(Slot(2)->_dropdown->Locked());
    EXPECT_FALSE(Shown(Slot(2)->_dropdownArrow->gameObject()));
    for (int slot : {2, 3}) {
        SCOPED_TRACE(slot);
        // Emptied for each slot, so that the comparison below sees the answer to this one touch.
        messages.clear();
        Tap(Slot(slot));
        EXPECT_FALSE(Slot(slot)->_dropdown->IsExpanded());
        EXPECT_EQ(messages, (std::vector<std::string>{"Obtain more towers to unlock this slot!"}));
    }
    // The touches left both stored choices as they were, even the catapult that cannot be played
    // now.
    EXPECT_EQ(Stored(2), BuildingId::RocketTower);
    EXPECT_EQ(Stored(3), BuildingId::CatapultTower);

    // The open slot whose tower left the deck is chosen again; the battle gets the towers shown.
    Choose(1, 0);
    PressStart();
    EXPECT_EQ(Player().GetDailyChallengePlayData().PlayCount, 1);
    // Slot 1 now adds a second machine gun and locked slot 2 still sends its rocket. Slot 3's
    // stored catapult is left out, so the battle gets three towers and not four.
    EXPECT_EQ(TowerKindsOfBattle(), (std::vector<BuildingId>{BuildingId::MachineGunTower, BuildingId::MachineGunTower, BuildingId::RocketTower}));
}

TEST_F(DailyChallengePopupTest, AStoredTowerWhoseCardLeftTheDeckIsNotShownNorPlayed) {
    Deck({"MachineGunTowerT1", "RocketTowerT1"});
    Player().SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
    Player().SetDailyChallengeSlot(1, BuildingId::CatapultTower);
    Open();
    EXPECT_EQ(WhatItShows(Slot(0)), Shows::Tower);
    EXPECT_EQ(WhatItShows(Slot(1)), Shows::Plus);
    EXPECT_EQ(Slot(1)->_dropdown->Value(), -1);
    // Slot 1 has a stored tower, but one without a card in the deck counts as not chosen, so the
    // start is refused and the day's play is not used up.
    PressStart();
    EXPECT_EQ(messages, (std::vector<std::string>{"You must select towers to enter challenge!"}));
    EXPECT_EQ(Player().GetDailyChallengePlayData().PlayCount, 0);
}

TEST_F(DailyChallengePopupTest, TheStartNeedsTheFirstTwoTowersAndADaysChance) {
    Deck({"MachineGunTowerT1", "CatapultTowerT1"});
    Open();
    // The button depends on the day's chances, not on the towers: it can be pressed with no tower
    // chosen, and the press is then answered with a message.
    EXPECT_TRUE(popup->_startChallengeButton->Interactable());
    // Only the second slot chosen.
    Choose(1, 1);
    PressStart();
    EXPECT_EQ(messages, (std::vector<std::string>{"You must select towers to enter challenge!"}));
    EXPECT_EQ(CurrentPopupKey(), "DailyChallengePopup");

    Choose(0, 0);
    // Taken before the start to show below that a daily challenge costs no energy.
    const int energy = Player().Inventory().Currencies().GetAmountUnsafe(ResourceType("Energy"));
    PressStart();
    EXPECT_EQ(Player().GetDailyChallengePlayData().PlayCount, 1);
    EXPECT_EQ(Player().GetSelectedWorldToPlay(), std::optional<std::string>("DailyChallenge"));
    EXPECT_EQ(Player().Inventory().Currencies().GetAmountUnsafe(ResourceType("Energy")), energy);
    // The loading panel comes some frames after the press, so the test waits for it, for at most
    // 60 frames.
    EXPECT_TRUE(FramesUntil([&] { return CurrentPanelKey() == "LevelLoadingPanel"; }, 60));
    EXPECT_NE(CurrentPopupKey(), "DailyChallengePopup");
}

TEST_F(DailyChallengePopupTest, TheDaysSecondStartIsRefusedUntilTheNextUtcMidnight) {
    Deck({"MachineGunTowerT1", "CatapultTowerT1"});
    Player().SetDailyChallengeSlot(0, BuildingId::MachineGunTower);
    Player().SetDailyChallengeSlot(1, BuildingId::CatapultTower);
    // Records today's one play as made. It comes before Open, so that the popup finds the chance
    // already used.
    Player().SetDailyChallengePlayData({Midnight, 1});
    Open();
    EXPECT_FALSE(popup->_startChallengeButton->Interactable());
    // Called directly because the button is not interactable; the handler has to refuse by itself
    // as well and leave the count at 1.
    popup->OnStartChallengeButtonClicked();
    EXPECT_EQ(messages, (std::vector<std::string>{"All daily challenge chances are used up!"}));
    EXPECT_EQ(Player().GetDailyChallengePlayData().PlayCount, 1);
    Close();

    SetClock(Midnight + Day + 5);
    Open();
    EXPECT_TRUE(popup->_startChallengeButton->Interactable());
    PressStart();
    // The new day starts again from 0 and this start makes it 1; carrying yesterday's play over
    // would give 2.
    EXPECT_EQ(Player().GetDailyChallengePlayData(), (DailyChallengePlayData{Midnight + Day, 1}));
}

TEST_F(DailyChallengePopupTest, TheCountdownShowsTheTimeToTheNextUtcMidnight) {
    Open();
    struct Case {
        int64_t at;
        const char* shown;
    };
    // At midnight itself a whole day is left, shown as 24:00:00 and not wrapped to zero; one
    // second later 86399 seconds remain, which is 23:59:59.
    for (const Case& c : {Case{Midnight + Day - 30, "00:00:30"}, Case{Midnight + 10 * 3600, "14:00:00"}, Case{Midnight, "24:00:00"}, Case{Midnight + 1, "23:59:59"}}) {
        SetClock(c.at);
        Frames(1);
        EXPECT_EQ(TextOf(popup->_remainingTimeText), c.shown) << c.at;
    }
}

TEST_F(DailyChallengePopupTest, TheOpenListIsAsWideAsItsTemplateAndStaysOnTheScreen) {
    Deck({"MachineGunTowerT1", "CatapultTowerT1", "RocketTowerT1"});
    Open();
    const engine::ui::UIRect screen = ui->gameObject()->GetComponentInChildren<engine::ui::Canvas>()->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Three cards open slots 0 to 2, so both of these can expand.
    for (int slot : {0, 2}) {
        SCOPED_TRACE(slot);
        TvkDropdown* dropdown = Slot(slot)->_dropdown.Get();
        Tap(Slot(slot));
        ASSERT_TRUE(dropdown->IsExpanded());
        engine::ui::RectTransform* list = dropdown->OpenedListRect();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->SizeDelta().x, dropdown->listTemplateSize.x);
        Frames(1);
        const engine::ui::UIRect at = list->ScreenRect();
        // Half a unit of tolerance absorbs rounding in the layout.
        EXPECT_GE(at.min.x, screen.min.x - 0.5f);
        EXPECT_LE(at.max.x, screen.max.x + 0.5f);
        // A touch beside the list closes it without a choice.
        TapAt({screen.min.x + 4.0f, screen.max.y - 4.0f});
        EXPECT_FALSE(dropdown->IsExpanded());
        EXPECT_EQ(dropdown->Value(), -1);
    }
}
