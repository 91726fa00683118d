/*
 * Stages a crowded battle in a drawing window, lets it run for 900 frames and saves the last view
 * as a picture. The fixture enters the battle and places the towers, the campaign level releases
 * the enemies, and counts of deaths, survivors and aiming towers show that a real fight took
 * place. The fixture has to be set up before the window opens and taken down before it closes.
 */
#include "BattleFixture.h"

#include "battle/ammo/Ammo.h"
#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/coins/GoldBehaviour.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/towers/TowerBehaviour.h"
#include "data/ids/ItemId.h"
#include "data/inventory/PlayerInventory.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "support/DrawingWindow.h"

#include <filesystem>
#include <memory>
#include <set>

namespace {

using namespace varnok;
using battletest::BattleFixture;

// A late wave of the last campaign world drawn under a real (virtual) display: six tower kinds
// stand along the path and the gate releases a crowd of walking and flying enemies.
class BattleSwingRenderTest : public BattleFixture {
protected:
    // Without a window the test is skipped with the reason given, since a gtest skip in SetUp
    // keeps the test body from running.
    void SetUp() override {
        BattleFixture::SetUp();
        std::string whyNot;
        drawing = testsupport::DrawingWindow::Open("battle in full swing", whyNot);
        if (!drawing) GTEST_SKIP() << whyNot;
    }
    // The battle is taken down while its window still exists, and the window is released last.
    void TearDown() override {
        BattleFixture::TearDown();
        drawing.reset();
    }
    std::unique_ptr<testsupport::DrawingWindow> drawing;
};

TEST_F(BattleSwingRenderTest, ALateWaveIsFoughtBySixTowerKinds) {
    EnterBattle("Dungeon", [](PlayerDataController& playerData) {
        PlayerInventory& inventory = playerData.Inventory();
        playerData.SetDeckSlot(1, 1); // the fresh save's catapult
        // The four new items take slots 2 to 5 in the order listed; what AddItem returns is what
        // the slot stores.
        int slot = 2;
        for (ItemId item : {ItemId::TeslaTowerT1, ItemId::FlameThrowerTowerT1, ItemId::RocketTowerT1, ItemId::IceTowerT1})
            playerData.SetDeckSlot(slot++, inventory.AddItem(item, 1, 1));
    });
    PlaceTowerAt(BuildingId::MachineGunTower, -1, 4);
    PlaceTowerAt(BuildingId::CatapultTower, 1, 4);
    PlaceTowerAt(BuildingId::TeslaTower, 1, 2);
    PlaceTowerAt(BuildingId::FlameThrower, -1, 2);
    PlaceTowerAt(BuildingId::RocketTower, 3, 2);
    PlaceTowerAt(BuildingId::IceTower, 1, 0);
    ASSERT_EQ(Buildings().Towers().size(), 6u);

    // Wave 45 joins the first wave's queue.
    Campaign()->CurrentWaveIndex = 44;
    Campaign()->StartNextWave();
    Campaign()->CompleteCardSelectionStage();
    int deaths = 0;
    engine::ScopedConnection died = EnemyBaseBehaviour::Died.Subscribe([&](EnemyBaseBehaviour*) { ++deaths; });
    // A set, so a tower that aims in many frames counts once. Targets come and go, which is why
    // they are gathered in every frame and not just at the end.
    std::set<TowerBehaviour*> aimed;
    for (int i = 0; i < 900; ++i) {
        Frames(1);
        for (TowerBehaviour* tower : Buildings().Towers())
            if (tower->CurrentTarget) aimed.insert(tower);
    }
    int walking = 0;
    for (EnemyBaseBehaviour* enemy : engine::FindObjectsOfType<EnemyBaseBehaviour>(false))
        if (enemy->IsAlive()) ++walking;
    // Lower bounds and not exact counts, so small shifts in the fight do not fail the test.
    EXPECT_GE(walking, 8);
    EXPECT_GT(deaths, 0);
    EXPECT_GE(aimed.size(), 4u);

    const std::string file = (std::filesystem::path(VARNOK_BINARY_DIR) / "battle_swing.png").string();
    ASSERT_TRUE(drawing->Renderer().WriteScreenshot(file));
}

} // namespace
