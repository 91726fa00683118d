/*
 * Checks the game's model files and the code that turns them into objects. The first tests walk
 * the library by name and look at the loaded models alone: their kinds, parts, shapes and
 * animators. The instance tests then build copies in an emptied World and follow the hierarchy,
 * the rest poses and the sharing of materials. The last ones feed in broken models and colours and
 * expect errors that name what is wrong. Loaded models are shared data, while the built objects
 * live in the global World, which is why only the tests that build reset it.
 */
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Palette.h"

#include "support/DataFileErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The kinds the battle builds on (tower kinds by building id, enemies by enemy id).
const std::vector<std::string> kTowers = {"MachineGunTower", "RocketTower",  "MortarTower", "CatapultTower", "GrenadeLauncherTower",
                                          "FlameThrower",    "LaserTower",   "IceTower",    "TeslaTower",    "BaseBuildingTower"};
// Compared whole against the library, so a new model of kind "enemy" has to be added here too, in
// any place, since both sides are sorted first.
const std::vector<std::string> kEnemies = {"Bloom",      "Blossom",       "Bomb",           "Bud",         "DragonFire", "DragonInferno",
                                           "HermitKing", "PoisonBomb",    "PracticeDummy",  "Shell",       "Snake",      "SnakeNaga",
                                           "Snakelet",   "SnowBomb",      "Spike",          "SunBlossom",  "SunFloraPixie",
                                           "SunflowerFairy", "TargetDummy", "TrainingDummy", "Werewolf",   "Wolf",       "WolfPup"};

// Sorted, so that a comparison does not depend on the order in which the library lists its names.
std::vector<std::string> OfKind(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& n : ModelLibrary::Names()) {
        if (ModelLibrary::Load(n)->Kind() == kind) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Parts() is one flat list, so this finds a part however deep it hangs in the model.
bool HasPart(const Model& m, const std::string& name) {
    return std::any_of(m.Parts().begin(), m.Parts().end(), [&](const ModelPart& p) { return p.name == name; });
}

TEST(ModelLibraryTest, EveryKindTheBattleNeedsIsThereWithTheRightParts) {
    EXPECT_EQ(OfKind("tower"), Sorted(kTowers));
    EXPECT_EQ(OfKind("enemy"), Sorted(kEnemies));
    for (const char* other : {"BaseBuilding", "EnemyGate", "GroundTile", "PathTile", "Coin", "CatapultAmmo", "MortarAmmo",
                              "RocketAmmo", "MachineGunAmmo", "GrenadeAmmo", "EnemyProjectile"}) {
        EXPECT_NO_THROW(ModelLibrary::Load(other)) << other;
    }
    for (const auto& name : ModelLibrary::Names()) {
        auto m = ModelLibrary::Load(name);
        // These limits hold for the whole library, tiles and shots included, not only for the
        // kinds listed above.
        EXPECT_GE(m->PrimitiveCount(), 3) << name;
        EXPECT_LE(m->PrimitiveCount(), 12) << name;
    }
    for (const auto& t : kTowers) {
        auto m = ModelLibrary::Load(t);
        EXPECT_TRUE(HasPart(*m, "TurretHead") && HasPart(*m, "MuzzleMain")) << t;
    }
    for (const auto& e : kEnemies) EXPECT_TRUE(HasPart(*ModelLibrary::Load(e), "Body")) << e;
    EXPECT_TRUE(HasPart(*ModelLibrary::Load("EnemyGate"), "SpawnPoint"));
    EXPECT_TRUE(HasPart(*ModelLibrary::Load("EnemyGate"), "MainBody"));
    for (const char* part : {"Barrel"}) {
        EXPECT_TRUE(HasPart(*ModelLibrary::Load("MachineGunTower"), part));
        EXPECT_TRUE(HasPart(*ModelLibrary::Load("MortarTower"), part));
        EXPECT_TRUE(HasPart(*ModelLibrary::Load("BaseBuildingTower"), part));
    }
    EXPECT_TRUE(HasPart(*ModelLibrary::Load("MortarTower"), "ShellDecoration"));
    EXPECT_TRUE(HasPart(*ModelLibrary::Load("RocketTower"), "Muzzle2"));
    EXPECT_TRUE(HasPart(*ModelLibrary::Load("GrenadeLauncherTower"), "Muzzle3"));
}

// Two models "look alike" when their pieces are the same primitives at the same sizes.
std::multiset<std::string> Shape(const Model& m) {
    // A multiset ignores the order of the parts but counts repeats, so two equal wheels differ
    // from one. Position and colour are left out, so moving or repainting a piece does not make a
    // new silhouette.
    std::multiset<std::string> s;
    for (const auto& p : m.Parts()) {
        // A part without a primitive draws nothing and adds nothing to the silhouette.
        if (!p.primitive) continue;
        // Sizes are rounded to steps of 0.05, so a tiny change does not pass for a new shape: 0.48
        // and 0.52 give 9.6 and 10.4, both 10, while 0.56 gives 11.
        auto q = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 20.0f))); };
        s.insert(std::string(Mesh::PrimitiveName(*p.primitive)) + q(p.scale.x) + "/" + q(p.scale.y) + "/" + q(p.scale.z));
    }
    return s;
}

TEST(ModelLibraryTest, EachKindHasItsOwnSilhouette) {
    for (const char* kind : {"tower", "enemy", "projectile"}) {
        const auto names = OfKind(kind);
        for (size_t i = 0; i < names.size(); ++i) {
            // Starting after i takes each pair once and never sets a model against itself; 23
            // enemies make 253 pairs.
            for (size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_NE(Shape(*ModelLibrary::Load(names[i])), Shape(*ModelLibrary::Load(names[j])))
                    << names[i] << " and " << names[j] << " are built alike";
            }
        }
    }
    // Bosses stand out by size against their common kin.
    auto volume = [](const char* name) {
        const glm::vec3 s = ModelLibrary::Load(name)->LocalBounds().Size();
        return s.x * s.y * s.z;
    };
    for (auto [boss, kin] : {std::pair{"DragonInferno", "DragonFire"}, std::pair{"SnakeNaga", "Snake"}, std::pair{"Werewolf", "Wolf"}}) {
        // These are volumes of bounding boxes, so 2.5 times means only about 1.36 times the size
        // in each direction.
        EXPECT_GT(volume(boss), 2.5f * volume(kin)) << boss;
    }
}

TEST(ModelLibraryTest, EveryAnimatorAModelNamesLoadsWithTheEventsTheBattleListensFor) {
    for (const auto& name : ModelLibrary::Names()) {
        auto m = ModelLibrary::Load(name);
        // An enemy without an animator would slip through here; the last loop of this test catches
        // it.
        if (m->AnimatorName().empty()) continue;
        auto c = AnimatorController::Load(m->AnimatorName());
        // For the other kinds, loading the controller is the whole check.
        if (m->Kind() != "enemy") continue;
        // The result is an index, so 0 is a parameter that was found.
        EXPECT_GE(c->FindParameter("StartAttackMove"), 0) << name;
        EXPECT_GE(c->FindParameter("DoAttackMove"), 0) << name;
        // Gathered over all states, since it does not matter which clip raises an event, only that
        // one does.
        std::set<std::string> events;
        for (const auto& s : c->States()) {
            for (const auto& e : s.clip.events) events.insert(e.name);
        }
        EXPECT_TRUE(events.count("OnSpawnCompleted")) << name;
        EXPECT_TRUE(events.count("OnAttackOccured")) << name;
    }
    EXPECT_GE(AnimatorController::Load("Catapult")->FindParameter("Fire"), 0);
    for (const auto& e : kEnemies) EXPECT_FALSE(ModelLibrary::Load(e)->AnimatorName().empty()) << e;
}

class ModelInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
};

TEST_F(ModelInstanceTest, InstantiatingMakesObjectsOfTheMovingPartsAndPiecesOfTheRest) {
    Object* wolf = ModelLibrary::Instantiate("Wolf");
    auto* inst = wolf->GetComponent<ModelInstance>();
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->ModelName(), "Wolf");
    // Every primitive is drawn once: as a renderer of an animated part or as a piece.
    EXPECT_EQ(static_cast<int>(inst->Renderers().size() + inst->Pieces().size()), ModelLibrary::Load("Wolf")->PrimitiveCount());
    ASSERT_NE(inst->Part("Head"), nullptr);
    EXPECT_EQ(inst->Part("Head")->Parent(), inst->Part("Body"));
    EXPECT_EQ(wolf->transform().Find("Body/Head"), &inst->Part("Head")->transform());
    // A bare name is looked for below the direct children too: Head hangs under Body and is still
    // found from the root.
    EXPECT_EQ(wolf->transform().Find("Head"), &inst->Part("Head")->transform());
    // The skull only rides on the head: no object, drawn from the head's pose.
    EXPECT_EQ(inst->Part("Skull"), nullptr);
    EXPECT_EQ(wolf->transform().Find("Skull"), nullptr);
    const int skull = inst->FindPiece("Skull");
    // Has to stop the test on failure: a negative index cast to size_t would read far outside the
    // pieces.
    ASSERT_GE(skull, 0);
    EXPECT_EQ(inst->Pieces()[static_cast<size_t>(skull)].color, Palette::Get("wolf"));
    EXPECT_EQ(inst->AnchorOf(inst->Pieces()[static_cast<size_t>(skull)]), inst->Part("Head"));
    EXPECT_LT(wolf->transform().ChildCount() + 1, ModelLibrary::Load("Wolf")->PrimitiveCount());
    EXPECT_NE(wolf->GetComponent<Animator>(), nullptr);
    EXPECT_EQ(inst->Part("Nope"), nullptr);
    // A tower keeps objects for what the battle turns and fires from.
    Object* tower = ModelLibrary::Instantiate("MachineGunTower");
    for (const char* part : {"TurretHead", "Barrel", "MuzzleMain"}) EXPECT_NE(tower->transform().Find(part), nullptr) << part;
    EXPECT_NE(tower->transform().Find("TurretHead/Barrel/MuzzleMain"), nullptr);
    // A path must name each step. The muzzle hangs under the barrel, so leaving the barrel out
    // finds nothing, although the bare name above does.
    EXPECT_EQ(tower->transform().Find("TurretHead/MuzzleMain"), nullptr);
    // The base building carries its gun as a model of its own.
    Object* base = ModelLibrary::Instantiate("BaseBuilding");
    Object* gun = base->FindChild("Gun");
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->GetComponent<ModelInstance>(), nullptr);
    EXPECT_EQ(gun->GetComponent<ModelInstance>()->ModelName(), "BaseBuildingTower");
    // The search from the gun reaches the muzzle inside the nested model, so the gun can be used
    // like any other tower.
    EXPECT_NE(gun->FindChild("MuzzleMain"), nullptr);
}

// The copies of a model share their animated parts' rest poses, but a part that stood
// elsewhere when its animator bound rests where it stood.
TEST_F(ModelInstanceTest, EachCopysAnimatedPartsGoBackToWhereTheyStoodWhenItsAnimatorBound) {
    Object* moved = ModelLibrary::Instantiate("Wolf");
    Object* plain = ModelLibrary::Instantiate("Wolf");
    Transform& movedBody = moved->FindChild("Body")->transform();
    Transform& plainBody = plain->FindChild("Body")->transform();
    const glm::vec3 atRest = plainBody.LocalPosition();
    const glm::vec3 elsewhere = atRest + glm::vec3(0.25f, 0.0f, 0.0f);
    // Moved before the first Tick, so the animator finds the body here when it binds and takes
    // this as its rest.
    movedBody.SetLocalPosition(elsewhere);
    for (Object* wolf : {moved, plain}) {
        auto* animator = wolf->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        for (int i = 0; i < 3; ++i) animator->Tick(0.05f);
    }
    // Both bodies rise the same way as the wolves spawn, each from its own rest.
    ASSERT_NE(plainBody.LocalPosition(), atRest);
    // Compares how far each body has moved from its own rest, not where it is, since the two stand
    // 0.25 apart throughout.
    EXPECT_NEAR(glm::length((movedBody.LocalPosition() - elsewhere) - (plainBody.LocalPosition() - atRest)), 0.0f, 1e-5f);
    // Given other rest poses (none) halfway through, a copy starts again from its rest.
    auto* animator = plain->GetComponent<Animator>();
    // Only the plain wolf gets this. The poses are changed while its body is off its rest, so the
    // half-played pose must not be taken for the new one.
    animator->ShareRestPoses(nullptr);
    for (int i = 0; i < 3; ++i) animator->Tick(0.05f);
    // Switching a wolf off puts its animated parts back to rest, and exactly so: the checks below
    // allow no tolerance.
    moved->SetActive(false);
    plain->SetActive(false);
    EXPECT_EQ(movedBody.LocalPosition(), elsewhere);
    EXPECT_EQ(plainBody.LocalPosition(), atRest);
}

TEST_F(ModelInstanceTest, CopiesShareMaterialsUntilOneIsMadeItsOwn) {
    auto* a = ModelLibrary::Instantiate("Bomb")->GetComponent<ModelInstance>();
    auto* b = ModelLibrary::Instantiate("Bomb")->GetComponent<ModelInstance>();
    EXPECT_EQ(a->SlotMaterial(0), b->SlotMaterial(0));
    // Only a is split off; b keeps the shared material. That is why the red set below must show on
    // a while b stays white.
    a->MakeMaterialsUnique();
    ASSERT_NE(a->SlotMaterial(0), b->SlotMaterial(0));
    a->SlotMaterial(0)->SetColor(Color::Red());
    for (MeshRenderer* r : a->Renderers()) EXPECT_EQ(r->sharedMaterial()->color(), Color::Red());
    for (MeshRenderer* r : b->Renderers()) EXPECT_EQ(r->sharedMaterial()->color(), Color::White());
    // A tier material goes onto the accent parts of a tower only.
    auto* tower = ModelLibrary::Instantiate("MachineGunTower")->GetComponent<ModelInstance>();
    auto gold = Material::Create("Gold");
    gold->SetColor(Color(1, 0.8f, 0.2f, 1));
    tower->SetSlotMaterial(1, gold);
    // Works only for parts drawn as pieces. A part with an object of its own, such as TurretHead,
    // has to be reached through Part instead.
    auto slotOf = [&](const char* part) { return tower->Pieces()[static_cast<size_t>(tower->FindPiece(part))].slot; };
    EXPECT_EQ(tower->SlotMaterial(slotOf("Head")), gold);
    EXPECT_NE(tower->SlotMaterial(slotOf("Base")), gold);
}

TEST(ModelFileTest, BrokenModelsNameTheFieldAndBuildNothing) {
    // Each text breaks one rule and is paired with the path the error must name: no parts, nothing
    // to draw, an unknown colour or primitive, a parent that is not there, a repeated name, a slot
    // out of range, a scale of two numbers, and an emission that is not a number. Entries count
    // from 0, so the second part is parts[1].
    ExpectEachRefused({
        {R"({"parts": []})", "parts"},
        {R"({"parts": [{"name": "A", "position": [0, 0, 0]}]})", "parts"},
        {R"({"parts": [{"name": "A", "primitive": "box", "color": "notAColour"}]})", "parts[0].color"},
        {R"({"parts": [{"name": "A", "primitive": "torus", "color": "white"}]})", "parts[0].primitive"},
        {R"({"parts": [{"name": "A", "primitive": "box", "color": "white", "parent": "B"}]})", "parts[0].parent"},
        {R"({"parts": [{"name": "A", "primitive": "box", "color": "white"}, {"name": "A", "primitive": "box", "color": "white"}]})",
         "parts[1].name"},
        {R"({"parts": [{"name": "A", "primitive": "box", "color": "white", "slot": 9}]})", "parts[0].slot"},
        {R"({"parts": [{"name": "A", "primitive": "box", "color": "white", "scale": [1, 2]}]})", "parts[0].scale"},
        {R"({"parts": [{"name": "A", "primitive": "box", "color": "white", "emission": "glowy"}]})", "parts[0].emission"},
    }, "models/Test.json", Model::FromJson);
    // This test has no fixture to empty the World, so it does so itself before counting.
    World::Reset();
    const auto before = World::Get().ObjectCount();
    EXPECT_THROW(ModelLibrary::Instantiate("NoSuchModel"), ResourceError);
    // A name may not climb out of the models directory, even towards a file that another loader
    // reads.
    EXPECT_THROW(ModelLibrary::Instantiate("../Palette"), ResourceError);
    // The same count as before shows that a failed call leaves no half-built object behind.
    EXPECT_EQ(World::Get().ObjectCount(), before);
}

TEST(PaletteTest, ColoursByKey) {
    EXPECT_EQ(Palette::Get("white"), Color::FromHex("#f4f4f2"));
    try {
        Palette::Get("noSuchColour");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        // The whole message is compared, so rewording it in Palette means changing it here.
        EXPECT_STREQ(e.what(), "No palette colour \"noSuchColour\"");
    }
    struct Hex {
        const char* text;
        bool ok;
        Color value;
    };
    // Eight digits carry alpha last: 80 is 128, so 128 / 255, about 0.5; six digits mean opaque.
    // Letters may be of either case. A missing #, a wrong number of digits and a letter past f are
    // each refused, and the value in those rows is not read.
    for (const Hex& h : {Hex{"#ff0000", true, {1, 0, 0, 1}}, Hex{"#00FF0080", true, {0, 1, 0, 128.0f / 255}},
                         Hex{"ff0000", false, {}}, Hex{"#ff00", false, {}}, Hex{"#gg0000", false, {}}}) {
        if (h.ok) {
            EXPECT_EQ(Color::FromHex(h.text), h.value) << h.text;
        } else {
            EXPECT_THROW(Color::FromHex(h.text), std::invalid_argument) << h.text;
        }
    }
}

} // namespace
