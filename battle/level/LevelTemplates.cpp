/*
 * Turns level and building data files into trees of engine objects. Registration ties a resource
 * name to a builder, which loads the file on demand and hands its root node to the level or
 * building routine, wrapped so that failures carry the file name. The level routine lays the grid
 * first, because the base, the enemy path and the lesson squares are all checked by looking up
 * cells in it. The launch check runs the same builders, so a file meets the same rules there as in
 * a battle.
 */
#include "battle/level/LevelTemplates.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/base/BaseBuildingRig.h"
#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/PathBehaviour.h"
#include "battle/enemies/EnemyGateRig.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/grid/BuildablePlacementIndicator.h"
#include "battle/grid/BuildablePlacementIndicatorGroup.h"
#include "battle/grid/GridController.h"
#include "battle/grid/GroundSquareBehaviour.h"
#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/level/VarnokDailyChallengeLevelBehaviour.h"
#include "battle/misc/PathLineRenderer.h"
#include "battle/towers/BaseBuildingTower.h"
#include "battle/towers/TowerKinds.h"
#include "battle/towers/TowerRangeIndicator.h"
#include "battle/towers/TowerRig.h"
#include "battle/tutorial/LevelTutorialController.h"
#include "engine/DataNode.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Palette.h"

#include <cmath>
#include <set>

namespace varnok {

namespace {

using engine::DataNode;

// Runs a build and turns any other complaint into one naming the file.
template <class F>
auto Guarded(const std::string& file, F&& build) -> decltype(build()) {
    try {
        return build();
    } catch (const engine::ResourceError&) {
        // A resource error goes on unchanged; other standard exceptions get the file name put in
        // front and become one below.
        throw;
    } catch (const std::exception& e) {
        throw engine::ResourceError(file + ": " + e.what());
    }
}

// Refuses an empty text, so the object names, ids and class names read through it have at least
// one character.
std::string TextOf(const DataNode& r, const std::string& name) {
    std::string text = r.StringOf(name);
    if (text.empty()) r.FailAt(name, "must not be empty");
    return text;
}

// The position is required, while tangent and roll fall back to zero. File order is kept, and it
// matters: the first waypoint becomes the start of the spline, which CheckPath treats as the open
// end. Positions stay in the space of the object that holds the spline.
std::vector<engine::SplineWaypoint> Waypoints(const DataNode& list) {
    std::vector<engine::SplineWaypoint> out;
    for (const DataNode& w : list.Elements()) out.push_back({w["position"].Vec3(), w.Vec3Or("tangent", {}), w.FloatOr("roll", 0.0f)});
    return out;
}

engine::Object* Model(const std::string& name, engine::Object* parent, const glm::vec3& position = {}) {
    engine::Object* model = engine::ModelLibrary::Instantiate(name, parent);
    model->transform().SetLocalPosition(position);
    return model;
}

engine::Object* Child(const std::string& name, engine::Object* parent, const glm::vec3& position = {}) {
    engine::Object* child = engine::Object::Create(name, parent);
    child->transform().SetLocalPosition(position);
    return child;
}

std::shared_ptr<engine::Material> FlatMaterial(const std::string& name, const engine::Color& color, bool transparent) {
    auto material = engine::Material::Create(name);
    material->SetColor(color);
    if (transparent) material->SetBlend(engine::Material::BlendMode::Transparent);
    return material;
}

// Scales the object itself, and with it anything parented below. Callers that need an unscaled
// parent, such as the placement markers, therefore pass a separate child for the plate.
engine::MeshRenderer* Plate(engine::Object* object, engine::PrimitiveType type, const glm::vec3& scale,
                            std::shared_ptr<engine::Material> material) {
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::Mesh::Primitive(type));
    renderer->SetSharedMaterial(std::move(material));
    object->transform().SetLocalScale(scale);
    return renderer;
}

// An orthographic rig camera looking down at `target` from its pitch and yaw. "screenY" is the
// height on screen, from 0 at the bottom to 1 at the top, at which the target and a followed
// object stand: below the middle, a portrait view shows more of the ground ahead of them.
engine::VirtualCamera* RigCamera(const std::string& name, engine::Object* parent, const DataNode& r) {
    // The target is read in the parent's space, because the camera object is placed by local
    // position and rotation.
    const glm::vec3 target = r["lookAt"].Vec3();
    const float pitch = r.FloatOr("pitch", 50.0f);
    const float yaw = r.FloatOr("yaw", 0.0f);
    const float distance = r.FloatOr("distance", 20.0f);
    const float size = r.FloatOr("size", 6.0f);
    const float screenY = r.FloatOr("screenY", 0.5f);
    // Written as a negated range test so that a NaN is refused too; testing for below 0 or above 1
    // would let it through.
    if (!(screenY >= 0.0f && screenY <= 1.0f)) r.FailAt("screenY", "expected a height on screen from 0 to 1");
    const glm::quat rotation = engine::EulerToQuat({pitch, yaw, 0.0f});
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // Steps back along the view, then shifts along the camera's up axis. With size 6 the view is
    // 12 high, so a screenY of 0.3 raises the camera by (0.5 - 0.3) * 2 * 6 = 2.4 and the target
    // appears 2.4 below the middle, which is 0.2 of the height. At 0.5 the shift is zero and the
    // target is centred.
    const glm::vec3 offset = -forward * distance + up * ((0.5f - screenY) * 2.0f * size);
    engine::Object* object = Child(name, parent, target + offset);
    object->transform().SetLocalRotation(rotation);
    auto* camera = object->AddComponent<engine::VirtualCamera>();
    camera->Lens().orthographicSize = size;
    camera->Lens().nearClipPlane = 0.3f;
    camera->Lens().farClipPlane = 100.0f;
    // The same offset serves for placing and following, so a followed object standing at the
    // lookAt point leaves the camera where it was built and keeps the chosen height on screen.
    camera->SetFollowOffset(offset);
    camera->SetFollowDamping(r.FloatOr("damping", 0.0f));
    object->AddComponent<engine::CameraNoise>();
    return camera;
}

// One character of the level map with its whole-number grid place. A '.' can be built on; 'x', '#'
// and 'B' cannot, and '#' also gets the path tile model.
struct Cell {
    int x = 0, z = 0;
    char kind = '.';
};

// Columns run towards greater x and rows towards smaller z, so the map reads as seen from above
// with the first row farthest away. With the origin at (-3, 0, 5), row 2 and column 4 give x = -3
// + 4 = 1 and z = 5 - 2 = 3. The origin is rounded to whole numbers, which keeps cells on integer
// places.
std::vector<Cell> Cells(const DataNode& map) {
    const glm::vec3 origin = map["origin"].Vec3();
    std::vector<Cell> cells;
    const auto rows = map["rows"].Elements();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string text = rows[row].String();
        for (std::size_t column = 0; column < text.size(); ++column) {
            const char c = text[column];
            // A blank makes no cell but still uses up its column, so gaps in a row do not shift
            // the cells after it.
            if (c == ' ') continue;
            if (c != '.' && c != 'x' && c != '#' && c != 'B') rows[row].Fail(std::string("unknown cell '") + c + "' (use . x # B or a blank)");
            cells.push_back({static_cast<int>(std::lround(origin.x)) + static_cast<int>(column),
                             static_cast<int>(std::lround(origin.z)) - static_cast<int>(row), c});
        }
    }
    return cells;
}

// Gives null where the grid has no cell; callers test for that to report a position off the grid.
GroundSquareBehaviour* SquareAt(const GridController& grid, const glm::vec3& p) { return grid.GetGroundSquareAtPositionUnsafe(p); }

// The authoring rules of a campaign path: every waypoint over an unavailable cell of the grid,
// and the cell beyond the open end on the grid and free.
void CheckPath(const DataNode& root, const GridController& grid, const engine::SplinePath& path) {
    const auto& waypoints = path.Waypoints();
    if (waypoints.size() < 2) root.FailAt("path", "the enemy path needs at least two waypoints");
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // Waypoints are local to the path object, while the grid is looked up by world position,
        // hence the transform first.
        GroundSquareBehaviour* square = SquareAt(grid, path.transform().TransformPoint(waypoints[i].position));
        if (!square) root.FailAt("path[" + std::to_string(i) + "]", "the waypoint lies off the grid");
        if (square->_availableForBuilding) {
            root.FailAt("path[" + std::to_string(i) + "]", "the path's cells must not be available for building");
        }
    }
    glm::vec3 d = path.EvaluateTangent(0.0f);
    // A tangent of almost no length is replaced by zero, because normalising it could give NaN.
    // The step below then stays on the start's own square.
    d = glm::length(d) > 1e-5f ? glm::normalize(d) : glm::vec3(0.0f);
    GroundSquareBehaviour* last = SquareAt(grid, path.EvaluatePosition(0.0f));
    // The open end is the start of the spline, and its tangent points into the path, so
    // subtracting it steps back out by one cell. A path starting on the square at (2, 0, 4) and
    // heading along +z has d = (0, 0, 1), so the cell tested is (2, 0, 3). Stepping from the
    // square's position and not from the waypoint keeps an off-centre start from landing in the
    // wrong cell.
    GroundSquareBehaviour* end = last ? SquareAt(grid, last->transform().Position() - d) : nullptr;
    if (!end) root.FailAt("path", "the cell beyond the path's open end must be on the grid (there is no PathEndSquare)");
    if (!end->IsAvailable()) root.FailAt("path", "the cell beyond the path's open end must be free");
}

// A name absent from the file gives null and leaves that lesson's reference empty, while a
// position that is given has to hit a cell.
GroundSquareBehaviour* LessonSquare(const GridController& grid, const DataNode& squares, const std::string& name) {
    auto m = squares.Find(name);
    if (!m) return nullptr;
    GroundSquareBehaviour* square = SquareAt(grid, m->Vec3());
    if (!square) m->Fail("the lesson square lies off the grid");
    return square;
}

engine::Object* BuildLevelFrom(const DataNode& root, engine::Object* parent) {
    root.ExpectObject();
    const std::string behaviour = TextOf(root, "behaviour");
    // Tested before the level object is created, so a wrong value leaves nothing behind under the
    // parent.
    if (behaviour != "Campaign" && behaviour != "DailyChallenge") {
        root.FailAt("behaviour", "expected \"Campaign\" or \"DailyChallenge\", not \"" + behaviour + "\"");
    }
    engine::Object* levelObject = engine::Object::Create(TextOf(root, "name"), parent);
    VarnokLevelBehaviour* level = nullptr;
    // Stays null for a daily challenge; the block at the end uses it to decide whether to add the
    // enemy path, the battle focus camera and the tutorial.
    VarnokCampaignLevelBehaviour* campaign = nullptr;
    if (behaviour == "Campaign") {
        campaign = levelObject->AddComponent<VarnokCampaignLevelBehaviour>();
        level = campaign;
    } else {
        level = levelObject->AddComponent<VarnokDailyChallengeLevelBehaviour>();
    }
    // A sky that is not there would only be noticed, and replaced, once the battle is drawn.
    if (root.Has("sky")) level->SetSkybox(root.ResourceOf("sky", "skies", "sky"));

    // The grid.
    engine::Object* gridObject = Child("Grid", levelObject);
    auto* grid = gridObject->AddComponent<GridController>();
    level->_gridController.Reset(grid);
    const DataNode map = root["map"];
    const std::string groundModel = map.ResourceOf("groundTile", "models", "model", "GroundTile");
    const std::string pathModel = map.ResourceOf("pathTile", "models", "model", "PathTile");
    const int groundLayer = engine::LayerMask::NameToLayer("Ground");
    // Squares join the grid as they are made. The lookups further down for the base, the path and
    // the lesson squares find only what this loop has added, so it has to run before them.
    for (const Cell& cell : Cells(map)) {
        const glm::vec3 position(static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.z));
        if (grid->GetGroundSquareAtPositionUnsafe(position)) root.FailAt("map", "two cells at one place");
        engine::Object* squareObject = Model(cell.kind == '#' ? pathModel : groundModel, gridObject, position);
        squareObject->SetName("Square_" + std::to_string(cell.x) + "_" + std::to_string(cell.z));
        squareObject->SetLayer(groundLayer);
        auto* square = squareObject->AddComponent<GroundSquareBehaviour>();
        square->_selfMeshRenderer.Reset(squareObject->GetComponent<engine::ModelInstance>());
        square->_availableForBuilding = cell.kind == '.';
        grid->AddCell(square);
    }

    // The land around the grid, a step below its tiles, so the view never ends in empty sky.
    if (auto land = root.Find("surroundings")) {
        const std::string color = TextOf(*land, "color");
        // Asked before the colour is fetched, so that an unknown name is reported at the field
        // that holds it.
        if (!engine::Palette::Has(color)) land->Fail("\"" + color + "\" is no colour of the palette");
        const float landSize = land->FloatOr("size", 60.0f);
        const glm::vec3 centre = land->Vec3Or("centre", {});
        Plate(Child("Surroundings", levelObject, centre + glm::vec3(0.0f, -0.3f, 0.0f)), engine::PrimitiveType::Box,
              {landSize, 0.1f, landSize}, FlatMaterial("Surroundings", engine::Palette::Get(color), false));
    }

    // The base building.
    const DataNode baseData = root["base"];
    engine::Object* baseObject = Model("BaseBuilding", levelObject, baseData["position"].Vec3());
    baseObject->SetName("BaseBuilding");
    baseObject->SetLayer(engine::LayerMask::NameToLayer("Base"));
    baseObject->transform().SetLocalEulerAngles({0.0f, baseData.FloatOr("yaw", 0.0f), 0.0f});
    auto* base = baseObject->AddComponent<BaseBuildingBehaviour>();
    // The rig is fitted when the model object carries a ModelInstance; without one the base keeps
    // its behaviour undressed.
    if (auto* model = baseObject->GetComponent<engine::ModelInstance>()) BaseBuildingRig::Dress(*base, *model);
    // Uses the world position, so the test still holds when the level hangs under a parent that
    // has been moved.
    if (!grid->GetGroundSquareAtPositionUnsafe(baseObject->transform().Position())) root.FailAt("base", "the base stands off the grid");

    // The enemy gate with its own path and spawn point.
    const DataNode gateData = root["gate"];
    engine::Object* gateObject = Model("EnemyGate", levelObject, gateData.Vec3Or("position", {}));
    gateObject->SetName("EnemySpawner");
    auto* spawner = gateObject->AddComponent<EnemySpawner>();
    engine::Object* gatePath = Child("Path", gateObject);
    auto* gateSpline = gatePath->AddComponent<engine::SplinePath>();
    // The spline object and the spawn point are children of the gate, so their coordinates are
    // relative to it and move along when the gate's position changes.
    gateSpline->SetWaypoints(Waypoints(gateData["waypoints"]));
    spawner->_selfPath.Reset(gateSpline);
    spawner->_spawnPoint.Reset(Child("SpawnPoint", gateObject, gateData["spawnPoint"].Vec3()));
    if (auto* model = gateObject->GetComponent<engine::ModelInstance>()) EnemyGateRig::Dress(*spawner, *model);
    level->_enemySpawner.Reset(spawner);

    // The cameras.
    const DataNode cameras = root["cameras"];
    level->_levelSwipeCamera.Reset(RigCamera("SwipeCamera", levelObject, cameras["swipe"]));
    level->_levelFocusCamera.Reset(RigCamera("FocusCamera", levelObject, cameras["focus"]));

    // The placement indicators: one main square and two side squares.
    engine::Object* indicatorsObject = Child("PlacementIndicators", levelObject);
    auto* indicators = indicatorsObject->AddComponent<BuildablePlacementIndicatorGroup>();
    auto indicatorMaterial = FlatMaterial("PlacementIndicator", {0.0f, 1.0f, 0.0f, 0.45f}, true);
    // Index 0 becomes the main marker, and 1 and 2 become the side markers.
    for (int i = 0; i < 3; ++i) {
        engine::Object* marker = Child(i == 0 ? "MainIndicator" : "SideIndicator", indicatorsObject);
        // The plate is a child of its own so that its flat scale does not reach the marker, and it
        // is lifted by 0.02 to stand clear of the marker's base height.
        engine::Object* plate = Child("Plate", marker, {0.0f, 0.02f, 0.0f});
        auto* indicator = marker->AddComponent<BuildablePlacementIndicator>();
        // Each marker gets its own copy of the material, so recolouring one does not recolour the
        // other two.
        indicator->_renderer.Reset(Plate(plate, engine::PrimitiveType::Box, {0.92f, 0.03f, 0.92f}, indicatorMaterial->Clone()));
        if (i == 0) {
            indicators->_placementMainIndicator.Reset(indicator);
        } else {
            indicators->_placementSideIndicators.emplace_back(indicator);
        }
    }

    // From here on the parts belong to campaign levels alone; a daily challenge needs no "path",
    // "initialBuildPosition" or "battleFocus" entry.
    if (campaign) {
        engine::Object* pathObject = Child("PathToBase", levelObject);
        auto* path = pathObject->AddComponent<engine::SplinePath>();
        path->SetWaypoints(Waypoints(root["path"]));
        campaign->PathToBase.Reset(path);
        auto* line = pathObject->AddComponent<engine::LineRenderer>();
        line->SetWidth(0.16f);
        line->SetAlignment(engine::LineRenderer::Alignment::TransformZ);
        // The waypoints are read in this object's space, so any turn given here would swing the
        // enemy path itself and not just the drawn line.
        pathObject->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        auto lineMaterial = FlatMaterial("PathLine", {1.0f, 0.93f, 0.7f, 0.75f}, true);
        lineMaterial->SetTexturePattern(engine::Material::Pattern::Arrows);
        line->SetSharedMaterial(lineMaterial);
        line->SetTextureMode(engine::LineRenderer::TextureMode::Tile);
        auto* pathLine = pathObject->AddComponent<PathLineRenderer>();
        pathLine->_path.Reset(path);
        pathLine->_resolution = 32;
        // Needs the finished grid and the path object already in its final place, since it
        // compares world positions.
        CheckPath(root, *grid, *path);

        campaign->_initialBuildPosition.Reset(Child("InitialBuildPosition", levelObject, root["initialBuildPosition"].Vec3()));
        engine::Object* groupObject = Child("BattleFocusGroup", levelObject);
        auto* group = groupObject->AddComponent<engine::CameraTargetGroup>();
        // The base is the one member added here, so at first the group stands for the base alone.
        group->AddMember(&baseObject->transform(), 1.0f, 1.0f);
        campaign->_battleFocusGroupComposer.Reset(group);
        engine::VirtualCamera* mapCamera = RigCamera("BattleFocusCamera", levelObject, cameras["battleFocus"]);
        // The camera now follows the group, not the fixed lookAt point; the offset from RigCamera
        // still sets its distance and the height on screen.
        mapCamera->SetFollow(&groupObject->transform());
        mapCamera->SetOrthographicSizeLimits(4.0f, 12.0f);
        campaign->_levelBattleFocusCamera.Reset(mapCamera);

        // The tutorial controller is added when the file has this entry, even if some of the three
        // squares in it are left out.
        if (auto lessons = root.Find("tutorialSquares")) {
            auto* tutorial = levelObject->AddComponent<LevelTutorialController>();
            tutorial->_squareToSpawnTowerOn.Reset(LessonSquare(*grid, *lessons, "squareToSpawnTowerOn"));
            tutorial->_squareToUseSkill.Reset(LessonSquare(*grid, *lessons, "squareToUseSkill"));
            tutorial->_groundSquareDropTarget.Reset(LessonSquare(*grid, *lessons, "groundSquareDropTarget"));
        }
    }
    return levelObject;
}

// Building templates ------------------------------------------------------------------------

engine::Object* BuildBuildingFrom(const DataNode& root, engine::Object* parent) {
    root.ExpectObject();
    const std::string type = TextOf(root, "type");
    // After this test anything that is not a tower is a path piece, which the two-way choices
    // below rely on.
    if (type != "Tower" && type != "Path") root.FailAt("type", "expected \"Tower\" or \"Path\", not \"" + type + "\"");
    const std::string id = TextOf(root, "buildingId");
    engine::Object* object = engine::Object::Create(id, parent);
    object->SetLayer(engine::LayerMask::NameToLayer(type == "Tower" ? "Tower" : "Path"));
    auto* buildable = object->AddComponent<BuildableObjectBehaviour>();
    buildable->PlaceableBuildingType = type == "Tower" ? PlaceableBuildingType::Tower : PlaceableBuildingType::Path;
    // The main build point sits at the object's origin, and the side points are offsets from it,
    // one for each further cell the building covers.
    buildable->MainBuildPoint.Reset(Child("MainBuildPoint", object));
    for (const DataNode& side : root["sideBuildPoints"].Elements()) {
        buildable->SideBuildPoints.emplace_back(Child("SideBuildPoint", object, side.Vec3()));
    }
    engine::Object* body = Child("MainBody", object);
    buildable->MainBody.Reset(body);
    // The collider covers the building's cells.
    glm::vec3 low(-0.5f, 0.0f, -0.5f), high(0.5f, 0.8f, 0.5f);
    // Starts from the main cell's box and widens it by a one-by-one cell around each side point.
    // With a side point at (1, 0, 0), low stays (-0.5, 0, -0.5) and high becomes (1.5, 0.8, 0.5),
    // giving a centre of (0.5, 0.4, 0) and a size of (2, 0.8, 1). Side points that do not lie in
    // one line give a box that also spans the corner between them.
    for (const auto& side : buildable->SideBuildPoints) {
        const glm::vec3 p = side->transform().LocalPosition();
        low = glm::min(low, p - glm::vec3(0.5f, 0.0f, 0.5f));
        high = glm::max(high, p + glm::vec3(0.5f, 0.8f, 0.5f));
    }
    auto* collider = object->AddComponent<engine::BoxCollider>();
    collider->SetCenter((low + high) * 0.5f);
    collider->SetSize(high - low);
    buildable->SelectionCollider.Reset(collider);

    if (type == "Tower") {
        engine::Object* model = Model(root.ResourceOf("model", "models", "model"), body);
        // Which tower class fights for the building is the template's choice.
        const std::string towerClass = TextOf(root, "towerClass");
        TowerBehaviour* tower = TowerKinds::AddTo(object, towerClass);
        // An unknown class name comes back as null, so it is refused here before the tower is
        // used.
        if (!tower) root.FailAt("towerClass", "\"" + towerClass + "\" is no tower class");
        tower->BuildingId = BuildingId(id);
        tower->_buildableObjectBehaviour.Reset(buildable);
        if (auto* instance = model->GetComponent<engine::ModelInstance>()) {
            TowerRig::Dress(*tower, *instance);
            // Has to follow Dress, which is given the tower and the model to fit together; a model
            // that leaves TurretHead empty is refused.
            if (!tower->TurretHead) root.FailAt("model", "the tower model has no TurretHead part");
        }
        // The range disc: unit size, scaled by the tower's range.
        engine::Object* disc = Child("RangeIndicator", object, {0.0f, 0.03f, 0.0f});
        auto* indicator = disc->AddComponent<TowerRangeIndicator>();
        indicator->_renderer.Reset(Plate(Child("Disc", disc), engine::PrimitiveType::Cylinder, {1.0f, 0.004f, 1.0f},
                                         FlatMaterial("RangeIndicator", {0.45f, 0.8f, 1.0f, 0.18f}, true)));
        // Scaled to nothing at the start, so the disc cannot be seen until its scale is set. The
        // plate below keeps its own thin shape and is multiplied by this scale.
        disc->transform().SetLocalScale(glm::vec3(0.0f));
        tower->TowerRangeIndicator.Reset(indicator);
        // Towers are finished here; the rest of the routine builds a path piece.
        return object;
    }

    // A placed piece's tiles lie a little higher than the ground square under them, so the
    // square's top never shows through.
    for (const DataNode& tile : root["tiles"].Elements()) Model("PathTile", body, tile.Vec3() + glm::vec3(0.0f, 0.015f, 0.0f));
    auto* path = object->AddComponent<PathBehaviour>();
    engine::Object* splineObject = Child("Path", object);
    auto* spline = splineObject->AddComponent<engine::SplinePath>();
    spline->SetWaypoints(Waypoints(root["waypoints"]));
    // The same minimum that CheckPath asks of a level's enemy path, since one point gives no
    // stretch to walk.
    if (spline->Waypoints().size() < 2) root.FailAt("waypoints", "a path piece needs at least two waypoints");
    path->Path.Reset(spline);
    path->StartPoint.Reset(Child("StartPoint", object, root["startPoint"].Vec3()));
    path->EndPoint.Reset(Child("EndPoint", object, root["endPoint"].Vec3()));
    // Set for path pieces only; the tower branch returns before this, leaving the reference as it
    // was.
    buildable->Path.Reset(path);
    return object;
}

// Names that already have a template are skipped, so repeated calls do not register one twice.
template <class Build>
void RegisterFolder(const std::string& folder, Build build) {
    for (const std::string& templateName : engine::Resources::List(folder)) {
        if (engine::Templates::Exists(templateName)) continue;
        // The name and the builder are captured by value, because the stored function outlives
        // this loop; references would dangle by the time a template is instantiated.
        engine::Templates::Register(templateName, [templateName, build](engine::Object* parent) { return build(templateName, parent); });
    }
}

} // namespace

engine::Object* BattleTemplates::BuildLevel(const std::string& resourceName, engine::Object* parent) {
    // Loading stands outside Guarded, which takes its file name from the loaded file; a failure to
    // load therefore leaves as it was thrown.
    const engine::DataFile file = engine::DataFile::Load(resourceName);
    return Guarded(file.File(), [&] { return BuildLevelFrom(file.Root(), parent); });
}

engine::Object* BattleTemplates::BuildBuilding(const std::string& resourceName, engine::Object* parent) {
    const engine::DataFile file = engine::DataFile::Load(resourceName);
    return Guarded(file.File(), [&] { return BuildBuildingFrom(file.Root(), parent); });
}

void BattleTemplates::CheckAll() {
    // Lives as long as the program and is keyed by path, not resource name, so a resource that
    // later resolves to a different file is checked again.
    static std::set<std::string> checked;
    // Built under an inactive object, nothing wakes: no level starts, no collider joins the
    // physics, and the whole copy goes at once.
    engine::Object* scratch = engine::Object::Create("TemplateCheck");
    // Must come before the first build, because the builders add their components straight away.
    scratch->SetActive(false);
    auto check = [&](const std::string& folder, engine::Object* (*build)(const std::string&, engine::Object*)) {
        for (const std::string& resource : engine::Resources::List(folder)) {
            const std::string file = engine::Resources::PathOf(resource).string();
            if (checked.contains(file)) continue;
            build(resource, scratch);
            // Noted after the build has succeeded, so a file that failed is tried again on the
            // next call.
            checked.insert(file);
        }
    };
    try {
        // Levels go first, and the first failure ends the run, so buildings are not reached while
        // a level file is broken.
        check("Levels", &BuildLevel);
        check("Buildings", &BuildBuilding);
    } catch (...) {
        // A builder that throws halfway leaves its unfinished objects under the scratch object, so
        // destroying that clears them as well before the error goes on.
        engine::Object::DestroyImmediate(scratch);
        throw;
    }
    engine::Object::DestroyImmediate(scratch);
}

// Registering goes by the listed names alone and builds nothing, so a broken file does not show up
// here.
void BattleTemplates::RegisterAll() {
    RegisterFolder("Levels", [](const std::string& name, engine::Object* parent) { return BuildLevel(name, parent); });
    RegisterFolder("Buildings", [](const std::string& name, engine::Object* parent) { return BuildBuilding(name, parent); });
}

} // namespace varnok
