// The earnings popup: one tile every 0.1 s, the currencies announced after it closes, and a
// popup opened without its record.
#include "MenuFixture.h"

#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/ui/earnings/EarningsDisplayPopup.h"
#include "progression/ui/popups/IdleRewardPopup.h"
#include "progression/ui/popups/PopupCoverShade.h"
#include "progression/ui/widgets/ItemIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

using namespace varnok;

namespace {

class EarningsDisplayPopupTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Boot();
        popup = Frame<EarningsDisplayPopup>();
        ASSERT_NE(popup, nullptr);
        claimed = EarningsDisplayPopup::ResourceClaimed.Subscribe([this](ResourceType t, int n) { heard.emplace_back(t.ToString(), n); });
    }
    void Open(std::shared_ptr<ResourceContainer> resources, std::vector<ItemAndCount> items) {
        ui->OpenPopupWithParameters(std::make_shared<EarningsDisplayPopupParameters>(
            std::move(resources), std::make_shared<const std::vector<ItemAndCount>>(std::move(items))));
    }
    size_t Tiles() const { return popup->ActiveItemIndicators().Count(); }
    // The layout a drawn frame makes, which these headless frames leave out.
    static void LayOut() { engine::ui::UISystem::Get().UpdateLayout(); }

    EarningsDisplayPopup* popup = nullptr;
    engine::ScopedConnection claimed;
    std::vector<std::pair<std::string, int>> heard;
};

} // namespace

TEST_F(EarningsDisplayPopupTest, BuildsOneTilePerEarningAndAnnouncesCurrenciesAfterClosing) {
    auto resources = std::make_shared<ResourceContainer>(ResourceContainer{{ResourceType("Gem"), 30}, {ResourceType("Coin"), 250}});
    Open(resources, {{ItemId("MachineGunTowerFragment"), 4}, {ItemId("SilverKey"), 1}, {ItemId("IceTowerFragment"), 2}});
    EXPECT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
    std::vector<size_t> counts;
    for (int i = 0; i < 30; ++i) {
        Frames();
        counts.push_back(Tiles());
    }
    // 0.02 s frames: a tile every 5 frames, the first at about 0.1 s and the fifth at 0.5 s.
    auto firstFrameWith = [&](size_t n) { return std::find_if(counts.begin(), counts.end(), [n](size_t c) { return c >= n; }) - counts.begin(); };
    EXPECT_NEAR(static_cast<double>(firstFrameWith(1)), 5.0, 1.0);
    EXPECT_NEAR(static_cast<double>(firstFrameWith(2) - firstFrameWith(1)), 5.0, 1.0);
    EXPECT_NEAR(static_cast<double>(firstFrameWith(5) - firstFrameWith(1)), 20.0, 1.0);
    EXPECT_EQ(counts.back(), 5u);
    const auto tiles = popup->ActiveItemIndicators().Tiles();
    ASSERT_EQ(tiles.size(), 5u);
    // Resources first in the container's order, then the items; amounts counted up to the end.
    EXPECT_EQ(tiles[0]->_rewardIcon->Sprite(), "Icons/Currencies/Gem");
    EXPECT_EQ(TextOf(tiles[0]->_rewardAmountText), "x30");
    EXPECT_EQ(TextOf(tiles[1]->_rewardAmountText), "x250");
    EXPECT_EQ(TextOf(tiles[3]->_infoText), "Key");
    EXPECT_TRUE(heard.empty());

    popup->_claimButton->Press();
    Settle();
    EXPECT_EQ(CurrentPopupKey(), "");
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"Gem", 30}, {"Coin", 250}}));

    // Opened again with nothing earned: no tiles, and the earlier tiles are gone.
    Open(std::make_shared<ResourceContainer>(), {});
    Settle();
    EXPECT_EQ(Tiles(), 0u);
    popup->Close();
    Settle();
    EXPECT_EQ(heard.size(), 2u);
}

// However many tiles come (a chest of ten grants a coin tile and forty items), they stay in the
// box between the heading and the Claim button: up to eight show at once, more scroll through
// the box, and the last one can be scrolled into view.
TEST_F(EarningsDisplayPopupTest, ManyEarningsStayInTheirBoxAndScrollIntoView) {
    struct Case {
        size_t items;
        float tileSize;
        bool scrolls;
    };
    for (const Case& c : {Case{4, EarningsDisplayPopup::TileSize, false}, Case{6, EarningsDisplayPopup::SmallTileSize, false},
                          Case{40, EarningsDisplayPopup::SmallTileSize, true}}) {
        SCOPED_TRACE(c.items);
        Open(std::make_shared<ResourceContainer>(ResourceContainer{{ResourceType("Coin"), 4600}}),
             std::vector<ItemAndCount>(c.items, ItemAndCount(ItemId("MachineGunTowerFragment"), 5)));
        // While the tiles come one by one the first ones are in view.
        Frames(40);
        LayOut();
        ASSERT_GE(popup->ActiveItemIndicators().Count(), 3u);
        engine::ui::ScrollRect* scroll = popup->_itemIndicatorScroll.Get();
        ASSERT_NE(scroll, nullptr);
        const engine::ui::UIRect box = scroll->Viewport()->ScreenRect();
        auto inBox = [&](ItemIndicator* tile) {
            const engine::ui::UIRect r = tile->_rectTransform->ScreenRect();
            return r.min.x >= box.min.x - 0.5f && r.max.x <= box.max.x + 0.5f && r.min.y >= box.min.y - 0.5f && r.max.y <= box.max.y + 0.5f;
        };
        EXPECT_TRUE(inBox(popup->ActiveItemIndicators().Tiles().front()));
        Frames(static_cast<int>(c.items + 1) * 5);
        LayOut();
        const auto tiles = popup->ActiveItemIndicators().Tiles();
        ASSERT_EQ(tiles.size(), c.items + 1);
        const engine::ui::UIRect claim = popup->_claimButton->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        EXPECT_GE(box.min.y, claim.max.y) << "the tiles' box reaches down over the Claim button";
        EXPECT_FLOAT_EQ(tiles.front()->_rectTransform->Size().x, c.tileSize);
        EXPECT_TRUE(inBox(tiles.front()));
        EXPECT_EQ(inBox(tiles.back()), !c.scrolls);
        if (c.scrolls) {
            scroll->SetVerticalNormalizedPosition(0.0f);
            LayOut();
            EXPECT_TRUE(inBox(tiles.back()));
            EXPECT_FALSE(inBox(tiles.front()));
        }
        popup->Close();
        Settle();
    }
    // Opened again, the list starts at its top.
    Open(std::make_shared<ResourceContainer>(), std::vector<ItemAndCount>(3, ItemAndCount(ItemId("SilverKey"), 1)));
    Settle();
    EXPECT_NEAR(popup->_itemIndicatorScroll->Content()->AnchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(EarningsDisplayPopupTest, OpenedWithoutItsRecordLogsAndCloses) {
    Open(std::make_shared<ResourceContainer>(ResourceContainer{{ResourceType("Coin"), 10}}), {});
    Settle();
    popup->Close();
    Settle();
    heard.clear();
    // By name only: the earlier record is spent, so nothing stale is shown or announced.
    ui->OpenPopupWithName("EarningsDisplayPopup");
    Settle();
    EXPECT_EQ(CurrentPopupKey(), "");
    EXPECT_EQ(Tiles(), 0u);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(GameLogged("EarningsDisplayPopup was opened without its EarningsDisplayPopupParameters"));
}

// The idle reward and the weekly login stay open under the rewards they grant: the rewards then
// shade the popup under them as the menu is shaded (its title ribbon and close button no longer
// stand out over the rewards), and a tap beside their card, which lands on that shade rather than
// on the popup under it, closes the rewards as a tap on the menu's shade does. Shown alone, the
// rewards add no shade of their own.
TEST_F(EarningsDisplayPopupTest, OverAnotherPopupTheRewardsShadeTheOneUnderThem) {
    auto coins = [] { return std::make_shared<ResourceContainer>(ResourceContainer{{ResourceType("Coin"), 10}}); };
    auto* shade = popup->gameObject()->GetComponentInChildren<PopupCoverShade>(true);
    ASSERT_NE(shade, nullptr);
    Open(coins(), {});
    Settle();
    EXPECT_FALSE(shade->Shading());
    popup->Close();
    Settle();
    heard.clear();

    ui->OpenPopupWithName("IdleRewardPopup");
    Settle();
    ASSERT_EQ(CurrentPopupKey(), "IdleRewardPopup");
    auto* idle = Frame<IdleRewardPopup>();
    ASSERT_NE(idle, nullptr);
    Open(coins(), {});
    Settle();
    ASSERT_EQ(CurrentPopupKey(), "EarningsDisplayPopup");
    EXPECT_TRUE(shade->Shading());
    LayOut();
    // The idle popup's close button sticks out beside the rewards' card: a tap there finds the
    // shade, as does one on the idle popup's ribbon above the card; the rewards' own ribbon and
    // Claim stay on top of it.
    auto centre = [](const engine::Object* o) { return o->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center(); };
    auto topHit = [](glm::vec2 p) {
        std::vector<engine::ui::RaycastResult> hits;
        engine::ui::EventSystem::RaycastAll(p, hits);
        return hits.empty() ? nullptr : hits.front().gameObject;
    };
    engine::Object* idleClose = idle->gameObject()->transform().Find("CloseButton")->gameObject();
    engine::Object* hit = topHit(centre(idleClose));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, shade->gameObject());
    EXPECT_EQ(topHit(centre(popup->_claimButton->gameObject())), popup->_claimButton->gameObject());
    hit->GetComponent<engine::ui::Button>()->Press();
    Settle();
    EXPECT_EQ(CurrentPopupKey(), "IdleRewardPopup");
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"Coin", 10}}));
}
