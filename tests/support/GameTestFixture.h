/*
 * Isolates tests that run game systems by resetting engine and game globals both before and after
 * each one. Derived fixtures call this SetUp before their own and this TearDown after releasing
 * what they installed. Time moves only when a test asks for frames.
 */
#pragma once

#include "app/GameStartup.h"
#include "core/gamesystem/CustomSceneManager.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/gamesystem/Loop.h"
#include "data/playerdata/PlayerDataController.h"
#include "data/config/GameConfiguration.h"
#include "data/stats/BattleStatsController.h"
#include "engine/Application.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// A clean world, in-memory preferences and a deterministic frame time for every test.
class GameTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        engine::Preferences::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
        engine::Time::SetFixedFrameTime(0.02f);
    }
    void TearDown() override {
        // Runs while the in-memory store is still installed, so preferences written during the
        // reset land there.
        ResetAll();
        engine::Time::SetFixedFrameTime(0.0f);
        engine::Preferences::SetStore(nullptr);
    }
    static void ResetAll() {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Application::Get().ResetForTests();
        varnok::GameStartup::ResetForTests();
        varnok::GameSystemManager::ResetForTests();
        varnok::CustomSceneManager::ResetForTests();
        varnok::PlayerDataController::SetConfiguration(nullptr);
        varnok::GameConfiguration::ResetForTests();
        varnok::BattleStatsController::SetTowerDataSource(nullptr);
    }
    void Frames(int n = 1) {
        // Keep this equal to the fixed frame time set in SetUp.
        for (int i = 0; i < n; ++i) engine::Application::Get().RunFrame(0.02f);
    }
    // Runs frames until the predicate holds (at most `limit`); returns whether it did.
    template <class F>
    bool FramesUntil(F&& done, int limit = 100) {
        // The check precedes each frame, so a condition that already holds costs none.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames();
        }
        // Checks once more, since the last frame may have met the condition.
        return done();
    }

    // As a member it captures from before SetUp until after TearDown.
    LogCapture log;
};

} // namespace testsupport
