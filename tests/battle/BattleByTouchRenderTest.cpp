#include "BattleFixture.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/PathBehaviour.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "core/input/TvkInputController.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "support/DrawingWindow.h"

#include <memory>
#include <vector>

namespace {

using namespace varnok;
using battletest::BattleFixture;
using Coordinates = GridController::GridCoordinates;

// Battles drawn in a real 540x960 window while scripted touches build in them, as a player
// meets them: the building manager is called where the card row and the Place and Rotate
// buttons will call it, the finger does the rest. The pictures stay in the build folder.
class BattleByTouchRenderTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::string whyNot;
        drawing = testsupport::DrawingWindow::Open("battle by touch", whyNot);
        if (!drawing) GTEST_SKIP() << whyNot;
        engine::Input::Reset();
        TvkInputController::ResetForTests();
        engine::Input::Install();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        drawing.reset();
        TvkInputController::ResetForTests();
        engine::Input::Reset();
    }
    static glm::vec2 ScreenOf(const glm::vec3& p) {
        const glm::vec3 s = CameraManager::MainCamera()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
    static glm::vec2 ScreenOf(int x, int z) { return ScreenOf({static_cast<float>(x), 0.0f, static_cast<float>(z)}); }
    void Touch(int pointer, engine::PointerPhase phase, glm::vec2 at) {
        engine::Input::Queue({pointer, phase, at});
        Frames(1);
    }
    // A finger put down at `from`, slid to `to` over a dozen frames, held and lifted.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Touch(0, engine::PointerPhase::Down, from);
        for (int i = 1; i <= 12; ++i) Touch(0, engine::PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / 12.0f));
        Frames(8);
        Touch(0, engine::PointerPhase::Up, to);
        Frames(10);
    }
    static Coordinates CellOf(const engine::Transform& t) { return GridController::ConvertPositionToCoordinate(t.Position()); }
    // Draws a frame and keeps it as `file`.
    void Shot(const std::string& file) {
        Frames(1);
        ASSERT_TRUE(drawing->Keep(file, pixels, width, height));
    }
    // The drawn colour at a screen point (pixels from the bottom left, as touches and the camera
    // count them; the read-back rows run from the top).
    glm::ivec3 PixelAt(glm::vec2 screen) const {
        const int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static bool IsGrass(const glm::ivec3& c) { return c.g > c.r + 40 && c.g > c.b + 40; }

    std::unique_ptr<testsupport::DrawingWindow> drawing;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(BattleByTouchRenderTest, ATowerIsDraggedByTheFingerTurnedAndPlacedInTheTutorial) {
    EnterBattle("Tutorial");
    Frames(40);
    Shot("battle_tutorial_opening.png");
    // The base stands in the lower part of the screen, the path runs up from it.
    const glm::vec2 base = ScreenOf(Buildings().BaseBuilding()->transform().Position());
    EXPECT_GT(base.y, height * 0.15f);
    EXPECT_LT(base.y, height * 0.45f);
    EXPECT_GT(ScreenOf(0, 3).y, base.y);
    EXPECT_TRUE(IsGrass(PixelAt({20.0f, 120.0f}))) << "land below the grid, not sky";

    BuildableObjectBehaviour* tower = Buildings().CreateBuildable(BuildingId::MachineGunTower);
    Frames(60); // the battle panel's build buttons turn the view to the new tower first
    const Coordinates start = CellOf(tower->transform());
    const Coordinates target{-2, 1};
    ASSERT_NE(start, target);
    Drag(ScreenOf(tower->transform().Position()), ScreenOf(target.XCoordinate, target.YCoordinate));
    EXPECT_EQ(CellOf(tower->transform()), target);
    EXPECT_EQ(Buildings().BuildableAtHand(), tower);
    Buildings().RotateBuildableAtHand();
    Frames(20);
    EXPECT_NEAR(tower->transform().EulerAngles().y, 90.0f, 1.0f);
    Buildings().TryToPlaceBuildingAtHand();
    Frames(60);
    EXPECT_EQ(Buildings().Towers().size(), 1u);
    EXPECT_FALSE(Level()->GridController()->GetGroundSquareAtCoordinatesUnsafe(target)->IsAvailable());
    Shot("battle_tutorial_tower_placed.png");
    EXPECT_FALSE(IsGrass(PixelAt(ScreenOf({-2.0f, 0.6f, 1.0f})))) << "the tower is drawn on its cell";
}

TEST_F(BattleByTouchRenderTest, APathPieceExtendsThePathAndTheFingerPansAndPinchesTheView) {
    EnterBattle("Forest");
    Frames(40);
    VarnokCampaignLevelBehaviour* level = Campaign();
    const std::size_t waypoints = level->PathToBase->Waypoints().size();
    // A turning piece at the path end, turned by Rotate until it fits, then placed.
    BuildableObjectBehaviour* piece = Buildings().CreateBuildable(BuildingId::Turning1X1Path);
    EXPECT_EQ(CellOf(piece->transform()), (Coordinates{-2, 5}));
    for (int turn = 0; turn < 4 && !Buildings().CanBuildableAtHandBePlaced(); ++turn) {
        Buildings().RotateBuildableAtHand();
        Frames(20);
    }
    ASSERT_TRUE(Buildings().CanBuildableAtHandBePlaced());
    Buildings().TryToPlaceBuildingAtHand();
    Frames(60);
    EXPECT_GT(level->PathToBase->Waypoints().size(), waypoints);
    level->UpdatePathLastSquare();
    const Coordinates end = CellOf(level->PathEndSquare()->transform());
    EXPECT_NE(end, (Coordinates{-2, 6})); // the turn leads sideways
    Frames(50); // the path line is redrawn once a second
    Shot("battle_forest_path_extended.png");
    EXPECT_FALSE(IsGrass(PixelAt(ScreenOf(-2, 5)))) << "the new piece is drawn as path";

    // A swipe over empty ground pans the view, the building stays.
    const glm::vec3 camera = CameraManager::Instance()->SwipeCamera()->transform().Position();
    const glm::vec2 from = ScreenOf(2, 1);
    Drag(from, from + glm::vec2(-120.0f, 160.0f));
    EXPECT_GT(glm::distance(CameraManager::Instance()->SwipeCamera()->transform().Position(), camera), 0.5f);
    EXPECT_EQ(Buildings().OtherBuildings().size(), 1u);
    // Two fingers spreading apart zoom in.
    const float zoom = CameraManager::Instance()->CurrentZoom();
    Touch(0, engine::PointerPhase::Down, {220.0f, 480.0f});
    Touch(1, engine::PointerPhase::Down, {320.0f, 480.0f});
    for (int i = 1; i <= 10; ++i) {
        engine::Input::Queue({0, engine::PointerPhase::Move, {220.0f - 10.0f * i, 480.0f}});
        Touch(1, engine::PointerPhase::Move, {320.0f + 10.0f * i, 480.0f});
    }
    Touch(0, engine::PointerPhase::Up, {120.0f, 480.0f});
    Touch(1, engine::PointerPhase::Up, {420.0f, 480.0f});
    Frames(20);
    EXPECT_NE(CameraManager::Instance()->CurrentZoom(), zoom);
    Shot("battle_forest_panned_and_zoomed.png");
}

} // namespace
