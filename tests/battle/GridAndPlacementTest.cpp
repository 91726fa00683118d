/*
 * Exercises the battle grid and the rules for putting buildings on it: rounding positions to
 * cells, listing rings of cells, square highlights, the spot a new tower starts at, and how a path
 * piece is accepted and joined. Tests enter a world first, since the helpers look the grid up
 * through the current level. A created building stays at hand until it is placed or cancelled, so
 * tests that create several finish with one before making the next.
 */
#include "BattleFixture.h"

#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/PathBehaviour.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/managers/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/Time.h"
#include "engine/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelLibrary.h"

namespace {

using namespace varnok;
using battletest::BattleFixture;
using Coordinates = GridController::GridCoordinates;

class GridAndPlacementTest : public BattleFixture {
protected:
    static GridController& Grid() { return *Level()->GridController(); }
    static GroundSquareBehaviour* At(int x, int z) { return Grid().GetGroundSquareAtCoordinatesUnsafe({x, z}); }
    static Coordinates CellOf(const engine::Transform& t) { return GridController::ConvertPositionToCoordinate(t.Position()); }
    // A building put down on the grid at a cell, turned by quarter turns.
    BuildableObjectBehaviour* Create(const BuildingId& id, int x, int z, int quarterTurns = 0) {
        // Creating makes this the building at hand, which the later placement checks and calls
        // work on. Its transform is then set directly, so the test chooses the exact cell and turn
        // instead of the start position the manager picked.
        BuildableObjectBehaviour* b = Buildings().CreateBuildable(id);
        b->transform().SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(z)});
        b->transform().SetEulerAngles({0.0f, 90.0f * static_cast<float>(quarterTurns), 0.0f});
        return b;
    }
};

TEST_F(GridAndPlacementTest, PositionsRoundToCellsWithTiesToEven) {
    // Ties go to the even cell: 0.5 gives 0 and 1.5 gives 2, while -2.5 gives -2, where rounding
    // away from zero would give -3. The height plays no part, as the case with y = 7 shows.
    const std::pair<glm::vec3, Coordinates> cases[] = {
        {{0.5f, 0, 1.5f}, {0, 2}}, {{-0.5f, 7, -2.5f}, {0, -2}}, {{2.5f, 0, 3.5f}, {2, 4}}, {{0.49f, 0, -0.51f}, {0, -1}},
    };
    for (const auto& [p, c] : cases) EXPECT_EQ(GridController::ConvertPositionToCoordinate(p), c);
}

TEST_F(GridAndPlacementTest, RingsListOnlyExistingCellsRowsFirst) {
    EnterBattle("Tutorial"); // x -3..3, z -2..6
    std::vector<Coordinates> ring;
    for (GroundSquareBehaviour* s : Grid().GetCellsAtDistance(*At(-3, -2), 1)) ring.push_back(CellOf(s->transform()));
    // At the grid's corner just three of the eight neighbours exist. The row z = -1 comes first,
    // then the cell beside the corner in its own row.
    EXPECT_EQ(ring, (std::vector<Coordinates>{{-3, -1}, {-2, -1}, {-2, -2}}));
    ring.clear();
    for (GroundSquareBehaviour* s : Grid().GetCellsAtDistance(*At(0, 2), 1)) ring.push_back(CellOf(s->transform()));
    // Inside the grid the full rows below and above come first, z = 1 then z = 3, each with x
    // rising; the two side cells of the middle row close the list.
    EXPECT_EQ(ring, (std::vector<Coordinates>{{-1, 1}, {0, 1}, {1, 1}, {-1, 3}, {0, 3}, {1, 3}, {-1, 2}, {1, 2}}));
    // A ring at distance 2 is a 5 x 5 block without its inner 3 x 3: 25 - 9 = 16. Around (0, 2) it
    // spans x -2..2 and z 0..4, so nothing is cut off.
    EXPECT_EQ(Grid().GetCellsAtDistance(*At(0, 2), 2).size(), 16u);
}

// Two squares of different looks, as a level author would make them.
GroundSquareBehaviour* SquareWithLook(const std::string& name, const engine::Color& color) {
    const std::string templateName = "Tests/" + name;
    // Registered under its name once; a later call with the same name reuses the template and its
    // first colour.
    if (!engine::Templates::Exists(templateName)) {
        engine::Templates::Register(templateName, [name, color](engine::Object* parent) {
            engine::Object* o = engine::ModelLibrary::Instantiate("GroundTile", parent);
            auto* model = o->GetComponent<engine::ModelInstance>();
            auto look = engine::Material::Create(name);
            look->SetColor(color);
            model->SetSlotMaterial(0, look);
            // The square is put together in code, so its renderer reference has to be set by hand
            // to the model that carries the look.
            o->AddComponent<GroundSquareBehaviour>()->_selfMeshRenderer.Reset(model);
            return o;
        });
    }
    return engine::Templates::Instantiate(templateName)->GetComponent<GroundSquareBehaviour>();
}

TEST_F(GridAndPlacementTest, SquaresKeepTheirOwnLookThroughHoverAndBuilding) {
    EnterBattle("Tutorial");
    GroundSquareBehaviour* grass = SquareWithLook("Grass", {0.2f, 0.8f, 0.2f, 1.0f});
    GroundSquareBehaviour* sand = SquareWithLook("Sand", {0.9f, 0.8f, 0.5f, 1.0f});
    auto grassLook = grass->CurrentMaterial();
    auto sandLook = sand->CurrentMaterial();
    // If both squares shared one material, the checks at the end could not tell whose look came
    // back.
    ASSERT_NE(grassLook, sandLook);
    grass->ToggleHoverAbove(true, true);
    EXPECT_TRUE(grass->CurrentMaterial()->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(grass->CurrentMaterial()->GetColor("_EmissionColor"), GridController::PositiveHoverColor);
    // The square's own object serves as the occupant. The hover has not been switched off here, so
    // the built highlight has to replace the hover colour.
    grass->SetObjectOver(grass->gameObject());
    EXPECT_EQ(grass->CurrentMaterial()->GetColor("_EmissionColor"), GridController::BuiltHighlightEmissionColor);
    // Cleared, the square gets its own look back, not the one of the square made last.
    grass->SetObjectOver(nullptr);
    EXPECT_EQ(grass->CurrentMaterial(), grassLook);
    EXPECT_EQ(sand->CurrentMaterial(), sandLook);
    // An unavailable square (a path cell) keeps its look when hovered.
    GroundSquareBehaviour* path = At(0, 2);
    auto pathLook = path->CurrentMaterial();
    path->ToggleHoverAbove(true, false);
    EXPECT_EQ(path->CurrentMaterial(), pathLook);
    // Cell (40, 40) lies far outside the grid, and the change is refused with an exception instead
    // of being ignored.
    EXPECT_THROW(Grid().ChangeObjectOverCells(nullptr, {40, 40}, {}), std::out_of_range);
}

TEST_F(GridAndPlacementTest, ANewTowerGoesToTheCentreThenTheRingsThenTheDefault) {
    EnterBattle("Tutorial");
    Frames(40);
    const engine::Ray middle = CameraManager::MainCamera()->ViewportPointToRay({0.5f, 0.5f});
    // Follows the middle ray down to the plane y = 0. With the origin at height 10 and a direction
    // y of -0.5, the factor is -20, so the point is origin + 20 * direction, at height 10 - 10 =
    // 0. The ray must not run parallel to the ground.
    const Coordinates centre = GridController::ConvertPositionToCoordinate(middle.origin - middle.direction * (middle.origin.y / middle.direction.y));
    ASSERT_NE(At(centre.XCoordinate, centre.YCoordinate), nullptr);
    // The ring number is the larger of the two axis distances, so a cell 1 across and 2 along lies
    // in ring 2, and diagonal neighbours lie in ring 1.
    auto ring = [&](const Coordinates& c) {
        return std::max(std::abs(c.XCoordinate - centre.XCoordinate), std::abs(c.YCoordinate - centre.YCoordinate));
    };
    // The screen's centre cell when it is free, else the first free cell of the ring around it.
    BuildableObjectBehaviour* first = Buildings().CreateBuildable(BuildingId::MachineGunTower);
    const Coordinates firstCell = CellOf(first->transform());
    // Availability is read after the tower was created. That works because a tower at hand does
    // not occupy its cell yet; otherwise a free centre would already look taken.
    EXPECT_EQ(ring(firstCell), At(centre.XCoordinate, centre.YCoordinate)->IsAvailable() ? 0 : 1);
    Buildings().TryToPlaceBuildingAtHand();
    Frames(15);
    BuildableObjectBehaviour* second = Buildings().CreateBuildable(BuildingId::MachineGunTower);
    const Coordinates next = CellOf(second->transform());
    EXPECT_NE(next, firstCell);
    EXPECT_LE(ring(next), 1);
    EXPECT_TRUE(At(next.XCoordinate, next.YCoordinate)->IsAvailable());
    // With the centre and its whole ring taken, the next ring.
    Buildings().DoOnNewBuildingPlacementCancelled();
    // The second tower was cancelled first, so it is no longer at hand. Blocking the centre and
    // ring 1, nine cells if none is cut off by the edge, leaves ring 2 as the nearest candidate.
    for (const auto& [c, square] : Grid().Cells()) {
        if (ring(c) <= 1) square->SetObjectOver(square->gameObject());
    }
    BuildableObjectBehaviour* ringTwo = Buildings().CreateBuildable(BuildingId::MachineGunTower);
    EXPECT_EQ(ring(CellOf(ringTwo->transform())), 2);
    // Nothing on the grid is free: the level's default build position.
    Buildings().DoOnNewBuildingPlacementCancelled();
    for (const auto& [c, square] : Grid().Cells()) square->SetObjectOver(square->gameObject());
    BuildableObjectBehaviour* third = Buildings().CreateBuildable(BuildingId::MachineGunTower);
    EXPECT_EQ(CellOf(third->transform()), (Coordinates{2, 1}));
}

TEST_F(GridAndPlacementTest, TheCampaignPathRuleAcceptsOnlyAPieceThatContinuesThePath) {
    // Tutorial: the path's open end is (0, 3), the next piece must cover (0, 4).
    struct Case {
        const char* name;
        BuildingId piece;
        int x, z, turns;
        bool blockBeyond;
        bool accepted;
    };
    // A straight piece has its ends along z at 0 and 2 quarter turns, so both fit the open end; at
    // 1 turn they lie along x and miss it. The blocked case differs from the first one just by an
    // object on (0, 5), the square its free end faces.
    const Case cases[] = {
        {"straight, continuing", BuildingId::Straight1X1Path, 0, 4, 0, false, true},
        {"straight, the other way round", BuildingId::Straight1X1Path, 0, 4, 2, false, true},
        {"not on the square in front of the open end", BuildingId::Straight1X1Path, 2, 4, 0, false, false},
        {"its free end faces an occupied square", BuildingId::Straight1X1Path, 0, 4, 0, true, false},
        {"across the open end", BuildingId::Straight1X1Path, 0, 4, 1, false, false},
        {"a turn, continuing", BuildingId::Turning1X1Path, 0, 4, 0, false, true},
        {"a two-cell piece, continuing", BuildingId::L1Shaped2X1Path, 0, 4, 0, false, true},
        {"a two-cell piece reaching off the grid", BuildingId::UShaped2X1Path, 0, 4, 1, false, false},
    };
    EnterBattle("Tutorial");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.blockBeyond) At(0, 5)->SetObjectOver(At(0, 5)->gameObject());
        Create(c.piece, c.x, c.z, c.turns);
        EXPECT_EQ(Buildings().CanBuildableAtHandBePlaced(), c.accepted);
        Buildings().DoOnNewBuildingPlacementCancelled();
        // Cancelling the piece and clearing (0, 5) puts the grid back, so that a blocked case does
        // not spoil the ones after it in the same battle.
        At(0, 5)->SetObjectOver(nullptr);
        Frames(1);
    }
    // A tower may never stand on the square in front of the open end.
    Create(BuildingId::MachineGunTower, 0, 4);
    EXPECT_FALSE(Buildings().CanBuildableAtHandBePlaced());
}

TEST_F(GridAndPlacementTest, APathPieceIsJoinedInItsOwnOrderOrReversed) {
    for (int turns : {0, 2}) {
        SCOPED_TRACE(turns == 0 ? "entry at the far end: reversed" : "exit at the open end: own order");
        // The fixture is rebuilt by hand so that the second turn starts from the original path and
        // not from the one the first turn extended.
        TearDown();
        SetUp();
        EnterBattle("Tutorial");
        VarnokCampaignLevelBehaviour* level = Campaign();
        // This must be a copy: placing the piece changes the path, and the old waypoints are
        // compared with the joined ones afterwards.
        const auto old = level->PathToBase->Waypoints();
        BuildableObjectBehaviour* piece = Create(BuildingId::Straight1X1Path, 0, 4, turns);
        Buildings().TryToPlaceBuildingAtHand();
        Frames(15);
        const auto& joined = level->PathToBase->Waypoints();
        // A straight piece brings two waypoints, and they go in front, because the path is stored
        // from its open end to the base.
        ASSERT_EQ(joined.size(), old.size() + 2);
        EXPECT_TRUE(std::equal(old.begin(), old.end(), joined.begin() + 2)); // the old path follows unchanged
        // Whichever way the piece lies, the joined path walks from beyond it towards the base.
        EXPECT_GT(joined[0].position.z, joined[1].position.z);
        EXPECT_LT(joined[0].tangent.z, 0.0f);
        EXPECT_LT(joined[1].tangent.z, 0.0f);
        // The piece's own tangents do not include its turn. An own z of 1 becomes -1 after a half
        // turn; unturned, it becomes -1 because the piece is walked backwards.
        const auto& own = piece->Path->Path->Waypoints();
        if (turns == 2) {
            EXPECT_NEAR(joined[0].tangent.z, -own[0].tangent.z, 1e-4f); // own order, turned with the piece
        } else {
            EXPECT_NEAR(joined[0].tangent.z, -own[1].tangent.z, 1e-4f); // reversed, tangents negated
        }
        // The end square is recomputed here before it is read. It is the square beyond the piece:
        // with (0, 4) covered, the next piece has to cover (0, 5).
        level->UpdatePathLastSquare();
        EXPECT_EQ(CellOf(level->PathEndSquare()->transform()), (Coordinates{0, 5}));
    }
}

} // namespace
