// The menu's small widgets: the reward tile, the bobbing badges and the settings switches.
#include "MenuFixture.h"

#include "core/sound/HapticController.h"
#include "core/sound/SoundController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/widgets/CentredGridLayoutGroup.h"
#include "progression/ui/widgets/ItemIndicator.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"
#include "progression/ui/widgets/NotificationIndicatorBehaviour.h"
#include "progression/ui/widgets/TogglerButtonBase.h"
#include "progression/ui/widgets/UpgradeIndicator.h"

#include <gtest/gtest.h>

using namespace varnok;

namespace {

// Tests boot the menu themselves with Boot(), and build each widget straight under a canvas
// instead of opening a panel.
class MenuWidgetsTest : public menutest::MenuFixture {
protected:
    // Makes a new canvas on each call, so two widgets built with separate calls do not share a
    // parent.
    engine::Object* Canvas() { return engine::ui::Widgets::CreateCanvas("TestCanvas")->gameObject(); }
};

} // namespace

TEST_F(MenuWidgetsTest, TileShowsAmountPicturesAndInfo) {
    Boot();
    ItemIndicator* tile = ItemIndicator::Build(Canvas());
    // An amount of 0 is still written out, as "x0", and an absent info text gives an empty label.
    tile->SetView("Icons/Currencies/Coin", 0, "Icons/Backgrounds/Coin", std::nullopt);
    EXPECT_EQ(TextOf(tile->_rewardAmountText), "x0");
    EXPECT_EQ(TextOf(tile->_infoText), "");
    EXPECT_EQ(tile->_rewardIcon->Sprite(), "Icons/Currencies/Coin");
    EXPECT_EQ(tile->_backgroundImage->Sprite(), "Icons/Backgrounds/Coin");
    // One number sets both sides: 80 gives a tile of 80 by 80.
    tile->SetSize(80.0f);
    EXPECT_EQ(tile->_rectTransform->SizeDelta(), glm::vec2(80.0f, 80.0f));
    tile->Toggle(false);
    EXPECT_FALSE(tile->gameObject()->ActiveSelf());

    // Item tiles take the item's own pictures and info; currency tiles no info.
    ItemIndicator* fragment = ItemIndicator::Build(Canvas());
    // The same tile is filled twice, first as an item and then as a resource. That order matters:
    // the gem must wipe the "Fragment" text which the item left behind.
    ItemIndicatorSet::ShowItem(*fragment, ItemId("MachineGunTowerFragment"), 12);
    EXPECT_EQ(TextOf(fragment->_rewardAmountText), "x12");
    EXPECT_EQ(TextOf(fragment->_infoText), "Fragment");
    EXPECT_EQ(fragment->_rewardIcon->Sprite(), "Icons/Fragments/MachineGunTower");
    ItemIndicatorSet::ShowResource(*fragment, ResourceType("Gem"), 5);
    EXPECT_EQ(TextOf(fragment->_infoText), "");
    EXPECT_EQ(fragment->_rewardIcon->Sprite(), "Icons/Currencies/Gem");
}

TEST_F(MenuWidgetsTest, BadgesBobFromTheirRestingPlaceEveryTimeTheyShow) {
    Boot();
    engine::Object* parent = engine::ui::Widgets::CreateRect(Canvas(), "Button")->gameObject();
    NotificationIndicatorBehaviour* note = NotificationIndicatorBehaviour::Build(parent);
    UpgradeIndicator* upgrade = UpgradeIndicator::Build(parent);
    // Fixes the height of this badge's bob, so that half way up is 30 / 2 = 15. The upgrade badge
    // keeps its own amount and is expected at 7.5 at the same moment.
    note->_moveUpAmount = 30.0f;
    // Read once before the loop, so that all three rounds are measured against the same place. A
    // badge that took its current height as the new resting place would drift and fail in a later
    // round.
    const glm::vec2 rest = note->_selfRectTransform->AnchoredPosition();
    for (int round = 0; round < 3; ++round) {
        note->gameObject()->SetActive(true);
        upgrade->gameObject()->SetActive(true);
        EXPECT_EQ(note->_selfRectTransform->AnchoredPosition(), rest) << round;
        Frames(25); // half a second: half way up
        EXPECT_NEAR(note->_selfRectTransform->AnchoredPosition().y - rest.y, 15.0f, 1.0f) << round;
        // Measured from the badge's own InitialPosition(), since the two badges do not share a
        // resting place or a height.
        EXPECT_NEAR(upgrade->_selfRectTransform->AnchoredPosition().y - upgrade->InitialPosition().y, 7.5f, 1.0f) << round;
        // Shown again while it bobs: the bob goes on where it was.
        note->ToggleAnimation(true);
        // Neither call may start the bob over: a restart would put the badge back at 0, and a
        // second bob on top of the first would move it away from 15.
        note->gameObject()->SetActive(true);
        EXPECT_NEAR(note->_selfRectTransform->AnchoredPosition().y - rest.y, 15.0f, 1.0f) << round;
        // Hiding in mid-bob has to stop the animation and put the badge back, or the next round
        // would begin about 15 too high.
        note->gameObject()->SetActive(false);
        upgrade->gameObject()->SetActive(false);
        EXPECT_EQ(note->_selfRectTransform->AnchoredPosition(), rest) << round;
        EXPECT_FALSE(note->IsAnimating());
        // Time passes while the badges are hidden; the check at the top of the next round shows
        // that it did not move the notification badge.
        Frames(10);
    }
}

TEST_F(MenuWidgetsTest, SettingSwitchesFlipShowTheirStateAndSurviveARestart) {
    Boot();
    // Build and setting are functions, not stored pointers, because the same cases are used again
    // after the restart. Each call then builds a new switch and asks for the controller instance
    // of that moment.
    struct Case {
        const char* name;
        std::function<TogglerButtonBase*(engine::Object*)> build;
        std::function<bool()> setting;
    };
    const std::vector<Case> cases = {
        {"music", [](engine::Object* p) { return ToggleMusicButton::Build(p); }, [] { return SoundController::Instance()->MusicEnabled(); }},
        {"sound", [](engine::Object* p) { return ToggleSoundEffectsButton::Build(p); },
         [] { return SoundController::Instance()->SoundsEffectsEnabled(); }},
        {"vibration", [](engine::Object* p) { return ToggleVibrationEffectsButton::Build(p); },
         [] { return HapticController::Instance()->HapticEnabled(); }},
    };
    for (const Case& c : cases) {
        TogglerButtonBase* toggle = c.build(Canvas());
        Frames();
        // The presses below count on the setting being on at first, so the test stops here if it
        // is not.
        ASSERT_TRUE(c.setting()) << c.name;
        EXPECT_TRUE(toggle->_enabledIcon->ActiveSelf()) << c.name;
        EXPECT_FALSE(toggle->_disabledIcon->ActiveSelf()) << c.name;
        toggle->_selfButton->Press();
        EXPECT_FALSE(c.setting()) << c.name;
        EXPECT_FALSE(toggle->_enabledIcon->ActiveSelf()) << c.name;
        EXPECT_TRUE(toggle->_disabledIcon->ActiveSelf()) << c.name;
        toggle->_selfButton->Press();
        EXPECT_TRUE(c.setting()) << c.name;
        EXPECT_TRUE(toggle->_enabledIcon->ActiveSelf()) << c.name;
        // The third press leaves the setting off (on, off, on, off). Off differs from the value of
        // a first start, so finding it after the restart proves that it was saved.
        toggle->_selfButton->Press();
    }
    // All three are off now; after a restart the switches show it.
    Restart();
    for (const Case& c : cases) {
        TogglerButtonBase* toggle = c.build(Canvas());
        Frames();
        EXPECT_FALSE(c.setting()) << c.name;
        EXPECT_TRUE(toggle->_disabledIcon->ActiveSelf()) << c.name;
        EXPECT_FALSE(toggle->_enabledIcon->ActiveSelf()) << c.name;
    }
}

TEST_F(MenuWidgetsTest, ATilesGridCentresItsShortLastRowUnderTheFullOnes) {
    Boot();
    // Four 50-wide tiles 10 apart make a row 230 wide; the grid is wider, so the block is centred.
    struct Case {
        // The number of left edges is also the number of tiles expected in the last row.
        int tiles;
        std::vector<float> lastRowLeftEdges;
    };
    // A full row leaves 280 - 230 = 50 free, so it starts at 25 and goes on in steps of 60: 25,
    // 85, 145, 205. Two tiles are 110 wide and start at (280 - 110) / 2 = 85; one starts at (280 -
    // 50) / 2 = 115; three are 170 wide and start at 55.
    for (const Case& c : {Case{6, {85.0f, 145.0f}}, Case{5, {115.0f}}, Case{8, {25.0f, 85.0f, 145.0f, 205.0f}}, Case{3, {55.0f, 115.0f, 175.0f}}}) {
        // Failures inside the loop name only the tile's index; the trace adds which case it was.
        SCOPED_TRACE(c.tiles);
        engine::ui::RectTransform* rect = engine::ui::Widgets::CreateRect(Canvas(), "Grid");
        rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 200.0f});
        auto* grid = rect->gameObject()->AddComponent<CentredGridLayoutGroup>();
        grid->cellSize = {50.0f, 50.0f};
        grid->spacing = {10.0f, 10.0f};
        grid->constraintCount = 4;
        grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
        std::vector<engine::ui::RectTransform*> tiles;
        for (int i = 0; i < c.tiles; ++i) tiles.push_back(engine::ui::Widgets::CreateRect(rect->gameObject(), "Tile"));
        // Called by hand once the tiles are all in, so the positions can be read at once without
        // running a frame.
        grid->Arrange();
        // Index of the last row's first tile: 6 tiles with 2 edges give 4, and 3 tiles with 3
        // edges give 0. A case must not list more edges than tiles, as the subtraction is
        // unsigned.
        const size_t first = tiles.size() - c.lastRowLeftEdges.size();
        for (size_t i = first; i < tiles.size(); ++i) {
            const engine::ui::RectTransform* t = tiles[i];
            // The anchored position is that of the pivot, so the pivot's share of the width is
            // taken off to get the left edge. With a pivot of 0.5, a tile at 110 has its edge at
            // 110 - 25 = 85.
            EXPECT_FLOAT_EQ(t->AnchoredPosition().x - t->SizeDelta().x * t->Pivot().x, c.lastRowLeftEdges[i - first]) << i;
        }
        // The full first row keeps its place.
        EXPECT_FLOAT_EQ(tiles[0]->AnchoredPosition().x - 50.0f * tiles[0]->Pivot().x, c.tiles > 4 ? 25.0f : 55.0f);
    }
}
