// The earnings popup: one tile every 0.1 s, the currencies announced after it closes, and a
// popup opened without its record.
#include "MenuFixture.h"

#include "progression/parameters/EarningsDisplayPopupParameters.h"
#include "progression/ui/earnings/EarningsDisplayPopup.h"
#include "progression/ui/widgets/ItemIndicator.h"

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
