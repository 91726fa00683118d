/*
 * Plays touches on the battle's grid and checks that the building manager, the ground squares and
 * the tower's position agree as a placed tower is picked up, moved or sent back. A cell is
 * projected to a screen point through the main camera, queued as a pointer event and given a frame
 * to take effect; taps and drags are built from such steps. Each test first waits for the camera
 * to settle and places one tower through the manager, since a point projected from a moving camera
 * could miss its cell.
 */
#include "BattleFixture.h"

#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/LayerMask.h"
#include "core/input/TvkInputController.h"
#include "core/ui/TvkUIController.h"

namespace {

using namespace varnok;
using battletest::BattleFixture;
using Coordinates = GridController::GridCoordinates;

// Building with the finger as a player does: taps pick placed towers up, drags move them.
class TouchBuildingTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A fixed portrait size, set before any cell is projected, keeps the touch points the same
        // from run to run.
        engine::Screen::Set(540, 960);
        // Input state outlives a single test, so both resets clear what an earlier one may have
        // left before input is installed.
        engine::Input::Reset();
        TvkInputController::ResetForTests();
        engine::Input::Install();
    }
    void TearDown() override {
        // The battle goes first, so nothing in it is still running when the input state is
        // cleared.
        BattleFixture::TearDown();
        TvkInputController::ResetForTests();
        engine::Input::Reset();
    }
    // Cells are one world unit apart, so the cell's numbers serve as its position on the ground at
    // height 0. The point holds only while the camera stays where it is.
    static glm::vec2 ScreenOf(int x, int z) {
        const glm::vec3 p = CameraManager::MainCamera()->WorldToScreenPoint({static_cast<float>(x), 0.0f, static_cast<float>(z)});
        return {p.x, p.y};
    }
    void Touch(engine::PointerPhase phase, glm::vec2 at) {
        engine::Input::Queue({0, phase, at});
        // Each event gets its own frame, so a press and its release are never handled in the same
        // one.
        Frames(1);
    }
    void Tap(int x, int z) {
        Touch(engine::PointerPhase::Down, ScreenOf(x, z));
        Touch(engine::PointerPhase::Up, ScreenOf(x, z));
        Frames(2);
    }
    void Drag(Coordinates from, Coordinates to) {
        // Both ends are projected before the finger goes down, so the stroke stays straight on
        // screen even if the camera moves meanwhile.
        const glm::vec2 a = ScreenOf(from.XCoordinate, from.YCoordinate), b = ScreenOf(to.XCoordinate, to.YCoordinate);
        Touch(engine::PointerPhase::Down, a);
        // Twelve equal steps: i = 3 is a quarter of the way, and i = 12 lands on the target.
        for (int i = 1; i <= 12; ++i) Touch(engine::PointerPhase::Move, a + (b - a) * (static_cast<float>(i) / 12.0f));
        Frames(8); // held still for longer than a tap
        Touch(engine::PointerPhase::Up, b);
        Frames(60);
    }
    BuildableObjectBehaviour* PlacedTowerAt(int x, int z) {
        // The building manager alone: the battle panel would end the card stage at the
        // placement, and with it the picking up of towers.
        if (TvkUIController* ui = TvkUIController::Instance()) ui->CloseCurrentPanel();
        Frames(20);
        BuildableObjectBehaviour* tower = Buildings().CreateBuildable(BuildingId::MachineGunTower);
        // A glide time of zero puts the building over the cell at once, so it can be placed on the
        // next line without waiting.
        Buildings().MoveBuildableAtHand({static_cast<float>(x), 0.0f, static_cast<float>(z)}, 0.0f);
        Buildings().TryToPlaceBuildingAtHand();
        Frames(60); // the look at the placed tower and the blend back end
        return tower;
    }
    // Callers use the square straight away, so ask only for cells on the level's grid.
    static GroundSquareBehaviour* At(int x, int z) { return Level()->GridController()->GetGroundSquareAtCoordinatesUnsafe({x, z}); }
    // The cell the tower is over, taken from its position. While it glides this can differ from
    // the square that holds it, so the tests check both.
    static Coordinates CellOf(const BuildableObjectBehaviour* b) { return GridController::ConvertPositionToCoordinate(b->transform().Position()); }
};

TEST_F(TouchBuildingTest, ATowerIsPickedUpByATapAndMovedByADragWithoutCountingAsBuilt) {
    EnterBattle("Tutorial");
    Frames(40); // the opening look at the base ends
    BuildableObjectBehaviour* tower = PlacedTowerAt(2, 2);
    ASSERT_EQ(CellOf(tower), (Coordinates{2, 2}));
    // Counted only from here on, after the first placement, so a move that passed for a new
    // building would show up in completed.
    int replaced = 0, completed = 0;
    engine::ScopedConnection c1 = BuildingManager::TowerReplacedForTutorial.Subscribe([&] { ++replaced; });
    engine::ScopedConnection c2 = Buildings().BuildingPlacementCompleted.Subscribe([&](BuildableObjectBehaviour*) { ++completed; });

    Tap(2, 2);
    ASSERT_EQ(Buildings().BuildableAtHand(), tower);
    EXPECT_TRUE(At(2, 2)->IsAvailable()); // lifted off its cell
    EXPECT_TRUE(tower->IsBeingRelocated());

    Drag({2, 2}, {-2, 1});
    EXPECT_EQ(CellOf(tower), (Coordinates{-2, 1}));
    EXPECT_FALSE(Buildings().HasBuildableAtHand());
    EXPECT_EQ(At(-2, 1)->GetObjectOver(), tower->gameObject());
    EXPECT_TRUE(At(2, 2)->IsAvailable());
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(completed, 0);
    // The one tower is the first placement; the move must not add to it.
    EXPECT_EQ(Level()->LevelStatsContainer()->BuiltTowers, 1);
}

TEST_F(TouchBuildingTest, APickedUpTowerGoesBackToItsCellWhenEmptyGroundIsTappedOrANewBuildingComes) {
    EnterBattle("Tutorial");
    Frames(40);
    BuildableObjectBehaviour* tower = PlacedTowerAt(2, 2);
    Tap(2, 2);
    ASSERT_EQ(Buildings().BuildableAtHand(), tower);
    Tap(-2, 5); // empty ground
    Frames(15);
    EXPECT_FALSE(Buildings().HasBuildableAtHand());
    EXPECT_EQ(CellOf(tower), (Coordinates{2, 2}));
    EXPECT_EQ(At(2, 2)->GetObjectOver(), tower->gameObject());

    Tap(2, 2);
    ASSERT_EQ(Buildings().BuildableAtHand(), tower);
    // Creating a building while a tower is at hand must send that tower home and take its place in
    // the hand.
    BuildableObjectBehaviour* fresh = Buildings().CreateBuildable(BuildingId::MachineGunTower);
    Frames(15);
    EXPECT_EQ(Buildings().BuildableAtHand(), fresh);
    EXPECT_EQ(At(2, 2)->GetObjectOver(), tower->gameObject()); // its own cell, marked at once
}

TEST_F(TouchBuildingTest, APickedUpTowerGoesBackToItsCellWhenTheBattleStageBegins) {
    EnterBattle("Tutorial");
    Frames(40);
    BuildableObjectBehaviour* tower = PlacedTowerAt(2, 2);
    Tap(2, 2);
    ASSERT_EQ(Buildings().BuildableAtHand(), tower);
    // The glide lasts 0.5 s and the 5 frames cover only 0.1 s of it, so the stage ends with the
    // tower between two cells.
    Buildings().MoveBuildableAtHand({-2.0f, 0.0f, 1.0f}, 0.5f); // gliding away when the stage ends
    Frames(5);
    Level()->CompleteCardSelectionStage();
    // No frame runs between the stage's end and these checks: the hand and the squares must be
    // right at once, while the tower itself has 40 frames to glide home.
    EXPECT_FALSE(Buildings().BuildingModeEnabled());
    EXPECT_FALSE(Buildings().HasBuildableAtHand());
    EXPECT_EQ(At(2, 2)->GetObjectOver(), tower->gameObject());
    EXPECT_TRUE(At(-2, 1)->IsAvailable());
    Frames(40);
    EXPECT_EQ(CellOf(tower), (Coordinates{2, 2}));
    EXPECT_EQ(Buildings().Towers().size(), 1u);
}

TEST_F(TouchBuildingTest, ADragThatDidNotStartOnTheBuildingAtHandDoesNotPutItDown) {
    EnterBattle("Tutorial");
    Frames(40);
    BuildableObjectBehaviour* tower = PlacedTowerAt(2, 2);
    Tap(2, 2);
    ASSERT_EQ(Buildings().BuildableAtHand(), tower);
    // Ends on the same cell as the drag that moves the tower in the first test, so only the start,
    // away from the tower, can be why it stays at hand.
    Drag({-2, 4}, {-2, 1});
    EXPECT_EQ(Buildings().BuildableAtHand(), tower);
    EXPECT_EQ(CellOf(tower), (Coordinates{2, 2}));
}

} // namespace
