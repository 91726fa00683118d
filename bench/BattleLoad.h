/*
 * Fills the current world with a fixed scene, so runs that start from an empty world draw the same
 * objects in the same places. One function places everything by index arithmetic, with no random
 * numbers, and returns raw pointers to what a benchmark needs afterwards. It clears nothing first,
 * so the caller resets the world before calling it; BuildBattleWithHud then attaches its own
 * components to the returned enemies.
 */
#pragma once

// The battle benchmarks' shared load: a tiled field under a sky and a sun, 60 towers of every
// kind, 500 animated enemies of every kind, ten looping particle emitters and the battle's
// orthographic camera at 50 degrees, all at 540x960.
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkyGradient.h"

#include <string>
#include <vector>

namespace benchload {

// Each name goes to ModelLibrary::Instantiate and its result is used at once, so it must name a
// model that exists. Changing the list's length or order changes which model stands where.
inline const std::vector<std::string> kEnemies = {"Bloom", "Blossom", "Bomb", "Bud", "DragonFire", "DragonInferno", "HermitKing",
                                                  "PoisonBomb", "PracticeDummy", "Shell", "Snake", "SnakeNaga", "Snakelet",
                                                  "SnowBomb", "Spike", "SunBlossom", "SunFloraPixie", "SunflowerFairy",
                                                  "TargetDummy", "TrainingDummy", "Werewolf", "Wolf", "WolfPup"};
inline const std::vector<std::string> kTowers = {"MachineGunTower", "RocketTower", "MortarTower", "CatapultTower", "GrenadeLauncherTower",
                                                 "FlameThrower", "LaserTower", "IceTower", "TeslaTower"};

// Frees nothing: the pointers hold only while the objects live in the world.
struct Load {
    std::vector<engine::Object*> enemies;
    int towers = 0;
    engine::Camera* camera = nullptr;
};

// Builds the load into the current world.
inline Load BuildBattleLoad() {
    using namespace engine;
    Load load;
    Object::Create("Sky")->AddComponent<SkyGradient>();
    Object::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({48.6f, 57.5f, 0});
    for (int x = -5; x <= 5; ++x) {
        for (int z = -10; z <= 10; ++z) ModelLibrary::Instantiate("GroundTile")->transform().SetPosition({x, 0, z});
    }
    for (int i = 0; i < 60; ++i) {
        Object* t = ModelLibrary::Instantiate(kTowers[static_cast<size_t>(i) % kTowers.size()]);
        // Six columns, ten rows: i = 59 gives column 5, row 9, so x = 5 and z = 9. The integer
        // division keeps each row level.
        t->transform().SetPosition({-5.0f + static_cast<float>(i % 6) * 2.0f, 0, -9.0f + static_cast<float>(i / 6) * 2.0f});
        ++load.towers;
    }
    for (int i = 0; i < 500; ++i) {
        Object* e = ModelLibrary::Instantiate(kEnemies[static_cast<size_t>(i) % kEnemies.size()]);
        e->transform().SetPosition({-5.0f + static_cast<float>(i % 20) * 0.52f, 0, -9.5f + static_cast<float>(i / 20) * 0.8f});
        e->transform().SetLocalScale(glm::vec3(0.6f));
        load.enemies.push_back(e);
    }
    for (int i = 0; i < 10; ++i) {
        Object* fx = Object::Create("fx");
        fx->transform().SetPosition({-4.5f + static_cast<float>(i), 0.5f, 0});
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->settings().looping = true;
        ps->settings().startLifetime = {1.0f, 1.0f};
        ps->settings().rateOverTime = 30.0f;
        // Matches 30 a second times a one-second life, so the cap doesn't thin the stream.
        ps->settings().maxParticles = 30;
        ps->settings().colorOverLifetime = {{0.0f, Color::White()}, {1.0f, Color(1, 0.4f, 0.1f, 0)}};
    }
    Object* cam = Object::Create("Main Camera");
    cam->SetTag("MainCamera");
    load.camera = cam->AddComponent<Camera>();
    load.camera->SetOrthographic(true);
    load.camera->SetOrthographicSize(10.5f);
    cam->transform().SetEulerAngles({50, 0, 0});
    // Needs the rotation set first: backing 30 units along Forward keeps the origin at the centre
    // of the view.
    cam->transform().SetPosition(-cam->transform().Forward() * 30.0f);
    return load;
}

} // namespace benchload
