// The perk tab: its two columns and their links, the hints and lights that follow the rules,
// and the bubble with its buy button, met through touches as a player meets them.
#include "MenuFixture.h"

#include "data/config/perks/PerkConfiguration.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/EventSystem.h"
#include "support/TouchInput.h"
#include "progression/perks/PerkManager.h"
#include "progression/ui/mainmenu/MainMenuBadgeTabButton.h"
#include "progression/ui/mainmenu/MainMenuPanel.h"
#include "progression/ui/mainmenu/MainMenuTabManager.h"
#include "progression/ui/perks/PerkDetailPopup.h"
#include "progression/ui/perks/PerkElement.h"
#include "progression/ui/perks/PerksTab.h"
#include "progression/ui/perks/PerksLayout.h"
#include "progression/ui/widgets/UpgradeIndicator.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

// The pointers below are set by OpenPerks and refer to the panel it opened. After a restart it has
// to run again before they are used.
class PerksTabTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        testsupport::InstallTouchInput();
    }
    // Undoes SetUp in reverse: the touch input is reset while the menu fixture is still up.
    void TearDown() override {
        testsupport::ResetTouchInput();
        MenuFixture::TearDown();
    }
    // Opens the main menu and selects the perk tab through its button. Pass false when the game is
    // already running, for example after Restart, to keep that session instead of booting another.
    void OpenPerks(bool boot = true) {
        if (boot) Boot({"PerkManager"});
        ui->OpenPanelWithName("MainMenuPanel");
        Settle();
        auto* panel = Frame<MainMenuPanel>();
        ASSERT_NE(panel, nullptr);
        tabs = panel->TabManager();
        tabs->_tabButtons[MainMenuTabManager::PerksTabIndex]->SelectButton();
        Settle();
        // The cast gives null when another kind of window is current, so the check below also
        // proves that the button led to the perk tab.
        tab = dynamic_cast<PerksTab*>(tabs->CurrentTabWindow());
        ASSERT_NE(tab, nullptr);
        bubble = tab->_perkDetailPopup.Get();
    }
    // Sets the balance to an exact amount using only add and subtract. With 300 held and 5 wanted,
    // it adds 5 to reach 305 and then takes off 305 - 5 = 300. Adding first keeps the balance from
    // falling short of what is taken off.
    void SetCurrency(const char* type, int amount) {
        auto& c = Player().Inventory().Currencies();
        const ResourceType t(type);
        c.Add(Resource(t, amount));
        c.SubtractUnsafe(Resource(t, c.GetAmountUnsafe(t) - amount));
    }
    // Returns null when the tab has no element for the perk, so callers check the result.
    PerkElement* ElementOf(const PerkId& id) const {
        for (const auto& e : tab->PerkElements()) {
            if (e->PerkId == id) return e.Get();
        }
        return nullptr;
    }
    // Aims at the centre of the object's rectangle on the screen instead of calling the object.
    // The touch has to find its target as a player's would, so the object must be laid out and in
    // view.
    void Tap(engine::Object* o) { TapAt(o->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center()); }
    // The bottom-left corner of the tab, where nothing lies.
    void TapNothing() {
        const auto r = tab->_scrollView->Viewport()->ScreenRect();
        // Ten units in from the edges, so that the point still lies inside the viewport.
        TapAt({r.min.x + 10.0f, r.min.y + 10.0f});
    }
    // Down and up are queued in separate frames, so the interface sees a press and then a release,
    // as with a real finger.
    void TapAt(const glm::vec2& at) {
        engine::Input::Queue({0, engine::PointerPhase::Down, at});
        Frames(1);
        engine::Input::Queue({0, engine::PointerPhase::Up, at});
        Frames(1);
    }
    static bool HintShown(const PerkElement* e) { return e->_upgradeHint->gameObject()->ActiveSelf(); }
    bool BuyShown() const { return bubble->_buyButton->gameObject()->ActiveSelf(); }

    MainMenuTabManager* tabs = nullptr;
    PerksTab* tab = nullptr;
    PerkDetailPopup* bubble = nullptr;
};

} // namespace

TEST_F(PerksTabTest, BuildsBothColumnsWithTheirLinksGrowingUpward) {
    OpenPerks();
    const PerkConfiguration& perks = Config().PerkConfiguration();
    size_t left = 0, right = 0;
    // The conditional picks the counter itself, so the increment goes to either left or right.
    for (const auto& p : perks.Perks()) (perks.GetUISpecificationOf(p.PerkId).PlaceRightColumn ? right : left)++;
    // A column with a single perk would have no links, and the link checks below would prove
    // nothing about it.
    ASSERT_GT(left, 1u);
    ASSERT_GT(right, 1u);
    ASSERT_EQ(tab->PerkElements().size(), left + right);

    size_t leftLinks = 0, rightLinks = 0;
    // Indexed by isRight: 0 is the left column and 1 the right. The start value lies below any
    // real position, so the first element of each column passes the comparison.
    float previousY[2] = {-1e9f, -1e9f};
    for (const auto& e : tab->PerkElements()) {
        const bool isRight = e->IsRightColumn();
        EXPECT_EQ(perks.GetUISpecificationOf(e->PerkId).PlaceRightColumn, isRight) << e->PerkId.ToString();
        (isRight ? rightLinks : leftLinks) += e->Connectors().size();
        const float y = e->gameObject()->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y;
        EXPECT_GT(y, previousY[isRight]) << e->PerkId.ToString();
        // Each element overlaps the last link that leads to it by the same 15 units.
        if (!e->Connectors().empty()) {
            // The last connector is the one next to the element.
            auto* link = e->Connectors().back()->gameObject()->GetComponent<engine::ui::RectTransform>();
            // Distance between the two centres: half of both heights, less the overlap. If an
            // element were 100 high and a link 40, touching edges would give 70, and the overlap
            // of 15 makes it 55.
            const float gap = y - link->AnchoredPosition().y;
            EXPECT_FLOAT_EQ(gap, (PerksLayout::ElementSize.y + link->Size().y) * 0.5f - PerksLayout::Overlap);
        }
        previousY[isRight] = y;
    }
    // The first perk of a column has no link leading to it, hence the minus one. Each later perk
    // has one link on the left and six on the right, so three perks would give 2 links on the left
    // and 12 on the right.
    EXPECT_EQ(leftLinks, (left - 1) * 1);
    EXPECT_EQ(rightLinks, (right - 1) * 6);
    // Both columns end level, and the scrolled content holds the whole left column.
    EXPECT_NEAR(previousY[0], previousY[1], 1.0f);
    // After the loop previousY holds the height of the topmost element in each column.
    EXPECT_GT(tab->_scrollViewContent->SizeDelta().y, previousY[0]);

    // Opening the tab again builds nothing twice.
    tabs->OpenMapTab();
    tabs->_tabButtons[MainMenuTabManager::PerksTabIndex]->SelectButton();
    // Called once more directly, so that both ways in are covered: selecting the tab again and
    // initialising it again.
    tab->Initialize();
    EXPECT_EQ(tab->PerkElements().size(), left + right);
}

TEST_F(PerksTabTest, HintsLightsAndTheBubbleFollowTheRules) {
    OpenPerks();
    const PerkConfiguration& perks = Config().PerkConfiguration();
    const PerkId first = perks.GetFirstLeftColumnPerk();
    PerkId second = PerkId::Invalid;
    for (const auto& p : perks.Perks()) {
        // Finds the follower by its prerequisite, so the test does not depend on particular perk
        // ids in the configuration.
        if (p.PreRequisite == first) second = p.PerkId;
    }
    ASSERT_NE(second, PerkId::Invalid);
    const Resource firstCost = perks.GetSpecificationOf(first).UnlockCost;
    SetCurrency("Coin", 0);
    // The wallet was changed directly, so the tab is told to bring its hints up to date before
    // they are read.
    tab->RefreshView();
    PerkElement* a = ElementOf(first);
    PerkElement* b = ElementOf(second);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(HintShown(a));

    int opened = 0, closed = 0;
    // Counting the events, and not just looking at the bubble, would reveal an opening or closing
    // that is raised twice.
    engine::ScopedConnection o = PerkDetailPopup::OpenedForTutorial.Subscribe([&] { ++opened; });
    engine::ScopedConnection c = PerkDetailPopup::ClosedForTutorial.Subscribe([&] { ++closed; });

    // No prerequisite: its bubble offers it, but the button waits for the coins.
    Tap(a->gameObject());
    Settle();
    EXPECT_TRUE(bubble->IsShown());
    // Settle lets the opening run to its end: full size when open, and 0 when closed further down.
    EXPECT_FLOAT_EQ(bubble->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(TextOf(bubble->_description), perks.GetUISpecificationOf(first).Description);
    ASSERT_TRUE(BuyShown());
    EXPECT_EQ(TextOf(bubble->_buyButton->_priceText), "x" + std::to_string(firstCost.Amount()));
    EXPECT_EQ(bubble->_buyButton->_coinIcon->gameObject()->ActiveSelf(), firstCost.Type() == ResourceType::Coin);
    EXPECT_EQ(bubble->_buyButton->_gemIcon->gameObject()->ActiveSelf(), firstCost.Type() == ResourceType::Gem);
    // Two separate rules: the prerequisite decides whether the button is shown, and the price
    // decides whether it can be pressed.
    EXPECT_FALSE(bubble->_buyButton->_self->Interactable());

    // A press on the bubble keeps it; a touch on nothing closes it once, and the later
    // frames raise nothing more.
    Tap(bubble->gameObject());
    EXPECT_TRUE(bubble->IsShown());
    TapNothing();
    Settle();
    EXPECT_FALSE(bubble->IsShown());
    EXPECT_FLOAT_EQ(bubble->transform().LocalScale().x, 0.0f);
    EXPECT_EQ(closed, 1);

    // A perk whose prerequisite is not owned shows no buy button.
    Tap(b->gameObject());
    Settle();
    EXPECT_TRUE(bubble->IsShown());
    EXPECT_FALSE(BuyShown());
    TapNothing();
    Settle();
    EXPECT_EQ(closed, 2);

    // Affordable: hinted, and bought through the bubble.
    SetCurrency(firstCost.Type().ToString().c_str(), firstCost.Amount() + 5);
    tab->RefreshView();
    EXPECT_TRUE(HintShown(a));
    EXPECT_FALSE(a->IsUnlocked());
    auto* tabButton = static_cast<MainMenuPerkTabButton*>(tabs->_tabButtons[MainMenuTabManager::PerksTabIndex].Get());
    // The tab button's badge is updated as frames run and not by RefreshView, so one frame has to
    // pass first.
    Frames(1);
    EXPECT_TRUE(tabButton->_badge->ActiveSelf());
    Tap(a->gameObject());
    Settle();
    // Stops here if the button is still locked, since the tap below would then buy nothing and the
    // later checks would fail without showing why.
    ASSERT_TRUE(bubble->_buyButton->_self->Interactable());
    Tap(bubble->_buyButton->gameObject());
    Settle();
    EXPECT_TRUE(PerkManager::Instance()->IsUnlocked(first));
    // The balance was set to the cost plus 5, so exactly 5 remain when the price is taken once.
    EXPECT_EQ(Player().Inventory().Currencies().GetAmountUnsafe(firstCost.Type()), 5);
    EXPECT_FALSE(bubble->IsShown());
    // The first two closings came from a touch on nothing; this one comes from the purchase.
    EXPECT_EQ(closed, 3);
    EXPECT_TRUE(a->IsUnlocked());
    EXPECT_FALSE(HintShown(a));
    // Within a frame the tab button's hint follows: nothing else is affordable with 5 coins.
    Frames(1);
    // Compared with the manager's own answer instead of a fixed false, because the player may
    // still hold enough of the other currency for some perk.
    EXPECT_EQ(tabButton->_badge->ActiveSelf(), PerkManager::Instance()->IsThereAnyUnlockablePerk());

    // Owned: the bubble shows without a buy button; the next perk's link lights with it later.
    Tap(a->gameObject());
    Settle();
    EXPECT_TRUE(bubble->IsShown());
    EXPECT_FALSE(BuyShown());
    // Owning the prerequisite is not enough to light a link: it belongs to the second perk, which
    // has not been bought.
    EXPECT_FALSE(b->Connectors().front()->IsUnlocked());
}

TEST_F(PerksTabTest, OwnedPerksComeBackLitAfterARestart) {
    Boot({"PerkManager"});
    const PerkId first = Config().PerkConfiguration().GetFirstRightColumnPerk();
    const Resource cost = Config().PerkConfiguration().GetSpecificationOf(first).UnlockCost;
    // Exactly the price. As the first of its column, the perk needs nothing else to be bought.
    SetCurrency(cost.Type().ToString().c_str(), cost.Amount());
    ASSERT_TRUE(PerkManager::Instance()->TryUnlockPerk(first));
    Restart({"PerkManager"});
    // The restart has already brought the manager up with the saved perks, so the tab is opened
    // without another boot.
    OpenPerks(false);
    PerkElement* e = ElementOf(first);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsUnlocked());
    // An owned perk shows no hint that it can be bought, also when its state comes from the save
    // and not from a purchase in this session.
    EXPECT_FALSE(HintShown(e));
}
