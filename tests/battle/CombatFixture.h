/*
 * Gives battle tests a small world in which enemies and towers run without a real level or
 * screens. The fixture starts the configuration and statistics systems under one host object, then
 * installs its own links object, through which combat code asks about the wave, the level and
 * tower data. Tests steer the battle by changing the fields of those links, build enemies by hand
 * with the two enemy helpers, and advance time a frame at a time.
 */
#pragma once

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/combat/CombatLinks.h"
#include "battle/enemies/EnemyBaseBehaviour.h"
#include "battle/enemies/EnemyDollyCartBehaviour.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/pool/TvkPoolForTemplates.h"
#include "data/config/GameConfiguration.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "support/GameTestFixture.h"

#include <map>
#include <stdexcept>
#include <string>

namespace combattest {

// The level, building manager and screens as a test battle sees them.
class FakeLinks : public varnok::CombatLinks {
public:
    int waveIndex = 0;
    bool waveGoingOn = true;
    std::string levelName = "Forest";
    engine::Object* levelObject = nullptr;
    // Keyed by the text form of the building id, the same form the lookup below uses.
    std::map<std::string, varnok::RuntimeTowerData> towers;
    std::vector<std::string> damageTexts;

    int CurrentWaveIndex() const override { return waveIndex; }
    bool WaveGoingOn() const override { return waveGoingOn; }
    std::string LevelName() const override { return levelName; }
    engine::Object* LevelObject() const override { return levelObject; }
    // An id with no entry in the map gets the base class's answer, so a test lists just the towers
    // whose data it wants to control.
    varnok::RuntimeTowerData GetRuntimeTowerDataOf(const varnok::BuildingId& id) const override {
        auto it = towers.find(id.ToString());
        if (it == towers.end()) return CombatLinks::GetRuntimeTowerDataOf(id);
        return it->second;
    }
    void SpawnFriendlyTookDamageText(const glm::vec3&, const std::string& text) override { damageTexts.push_back(text); }
};

// A clean world with the shipped configuration, the battle stats and the physics layers.
class CombatFixture : public testsupport::GameTestFixture {
protected:
    // The host must exist before StartSystem runs, because each system is instantiated beneath it.
    void SetUp() override {
        GameTestFixture::SetUp();
        varnok::TvkPoolForTemplates::ClearPools();
        engine::LayerMask::LoadSettings();
        engine::Physics::ResetForTests();
        host = engine::Object::Create("Systems");
        configuration = StartSystem<varnok::GameConfiguration>("GameConfiguration");
        stats = StartSystem<varnok::BattleStatsController>("BattleStatsController");
        varnok::CombatLinks::Install(&links);
    }
    // The links are a member of this fixture, so the installed pointer is cleared before the
    // fixture is destroyed.
    void TearDown() override {
        varnok::CombatLinks::Install(nullptr);
        varnok::TvkPoolForTemplates::ClearPools();
        GameTestFixture::TearDown();
    }
    // Throws when the template lacks the component, so a wrong name stops the test at set-up
    // instead of handing on a null pointer.
    template <class T> T* StartSystem(const std::string& name) {
        engine::Object* o = engine::Templates::Instantiate(name, host);
        T* system = o->GetComponent<T>();
        if (!system) throw std::logic_error("no system " + name);
        varnok::GameSystemManager::InitializeSystem(*system);
        return system;
    }
    // An enemy of kind T built by hand: collider on the enemy layer, a cart, no model.
    template <class T> T* MakeEnemy(const varnok::EnemyId& id, const glm::vec3& at = glm::vec3(0.0f)) {
        // The key, collider and cart are set inside the build bracket, so they are in place by
        // EndBuild and by the pool hook that follows it.
        engine::World::Get().BeginBuild();
        engine::Object* o = engine::Object::Create("Enemy " + id.ToString());
        o->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
        auto* collider = o->AddComponent<engine::BoxCollider>();
        auto* cart = o->AddComponent<varnok::EnemyDollyCartBehaviour>();
        T* enemy = o->AddComponent<T>();
        enemy->DataKey = id;
        enemy->_selfCollider.Reset(collider);
        enemy->_dollyCart.Reset(cart);
        engine::World::Get().EndBuild();
        enemy->DoOnInitialSpawnIntoPool();
        o->transform().SetPosition(at);
        return enemy;
    }
    // Spawned (walking straight) with its spawn animation over, so it can be hit and found.
    template <class T> T* LiveEnemy(const varnok::EnemyId& id, const glm::vec3& at = glm::vec3(0.0f)) {
        T* enemy = MakeEnemy<T>(id, at);
        enemy->gameObject()->SetActive(true);
        enemy->Spawn(nullptr);
        enemy->OnSpawnCompleted();
        // Set again after Spawn, so the enemy stands at the requested point even if spawning moved
        // it.
        enemy->transform().SetPosition(at);
        return enemy;
    }

    // As the building manager drives a placed tower: the physics step, then the frame.
    template <class Tower> void Tick(Tower* tower, int frames = 1) {
        // Tick(tower, 3) runs three world frames, each followed by one fixed step and one update
        // of the tower.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            tower->OnFixedUpdate();
            tower->OnUpdate();
        }
    }

    FakeLinks links;
    engine::Object* host = nullptr;
    varnok::GameConfiguration* configuration = nullptr;
    varnok::BattleStatsController* stats = nullptr;
};

} // namespace combattest
