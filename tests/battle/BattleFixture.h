#pragma once

#include "battle/building/BuildableObjectBehaviour.h"
#include "battle/building/BuildingManager.h"
#include "battle/level/LevelManager.h"
#include "battle/level/VarnokCampaignLevelBehaviour.h"
#include "battle/combat/CombatLinks.h"
#include "core/gamesystem/CustomSceneManager.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/pool/TvkPoolForTemplates.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "support/GameTestFixture.h"

#include <string>

namespace battletest {

// A battle as the game enters it: the configuration and the save start, then the switch to the
// battle scene starts the battle systems of the shipped system list and the level.
class BattleFixture : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        engine::Physics::ResetForTests();
        // The pools are static: a queue left by an earlier test would hold that test's objects.
        varnok::TvkPoolForTemplates::ClearPools();
    }
    void TearDown() override {
        varnok::CombatLinks::Install(nullptr);
        GameTestFixture::TearDown();
        engine::Physics::ResetForTests();
    }

    // Boots the game without its screens and services, optionally with a save prepared by
    // `prepare` (called once the save exists), and enters the battle of `world`.
    template <class Prepare>
    void EnterBattle(const std::string& world, Prepare&& prepare) {
        auto lists = varnok::GameSystemConfiguration::Load("GameSystemsConfig");
        varnok::GameSystemManager::SetConfigurationOverride(varnok::GameSystemConfiguration::FromLists(
            {"GameConfiguration", "PlayerDataController", "TvkUIController", "TvkPoolController", "PerkManager"}, {}, lists.GameSceneSystem()));
        engine::World::Get().Scenes().LoadScene("MainMenu");
        varnok::GameSystemManager::CreateHost();
        varnok::GameSystemManager::StartSystems();
        varnok::PlayerDataController& playerData = *varnok::PlayerDataController::Instance();
        playerData.SetSelectedWorldToPlay(world);
        prepare(playerData);
        varnok::CustomSceneManager::LoadGameScene();
        ASSERT_TRUE(FramesUntil([] { return !varnok::CustomSceneManager::SwitchRunning(); }, 200));
        ASSERT_NE(Level(), nullptr);
    }
    void EnterBattle(const std::string& world) {
        EnterBattle(world, [](varnok::PlayerDataController&) {});
    }

    // Creates a tower as its card does, puts it on the cell (x, z) and lets it land.
    void PlaceTowerAt(const varnok::BuildingId& id, int x, int z) {
        Buildings().CreateBuildable(id);
        Buildings().BuildableAtHand()->transform().SetPosition({static_cast<float>(x), 0.0f, static_cast<float>(z)});
        ASSERT_TRUE(Buildings().CanBuildableAtHandBePlaced()) << id.ToString() << " at " << x << ", " << z;
        Buildings().TryToPlaceBuildingAtHand();
        Frames(20);
    }

    static varnok::VarnokLevelBehaviour* Level() { return varnok::LevelManager::RunningLevel(); }
    static varnok::VarnokCampaignLevelBehaviour* Campaign() { return dynamic_cast<varnok::VarnokCampaignLevelBehaviour*>(Level()); }
    static varnok::BuildingManager& Buildings() { return *varnok::BuildingManager::Instance(); }
};

} // namespace battletest
