#pragma once

#include "services/ServiceTestSupport.h"

#include "data/RecordingStore.h"

#include "core/gamesystem/CustomSceneManager.h"
#include "core/gamesystem/Loop.h"
#include "data/config/ConfigurationLoader.h"
#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"
#include "engine/RandomSource.h"
#include "progression/shared/MidScreenMessage.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace progressiontest {

// The game's own data set (a test may change it before launching), the service stand-ins, a
// pinned clock, seeded draws and a preference store that outlives each launch, so that a
// second launch reads what the first one saved.
class ProgressionTest : public servicetest::ServiceTest {
protected:
    static constexpr int64_t Day = 86400;
    // 2027-01-01 00:00:00 UTC.
    static constexpr int64_t Midnight = 1798761600;

    void SetUp() override {
        ServiceTest::SetUp();
        prefs = std::make_shared<testsupport::RecordingStore>();
        engine::Preferences::SetStore(prefs);
        SetClock(Midnight + 10 * 3600);
        engine::RandomSource::SetSharedSeed(20270101);
        set = varnok::ConfigurationLoader(varnok::GameConfiguration::SourceFolder()).LoadAll();
        varnok::MidScreenMessage::SetPresenter([this](const std::string& text, float size) {
            messages.push_back(text);
            messageSizes.push_back(size);
        });
    }
    void TearDown() override {
        varnok::MidScreenMessage::SetPresenter(nullptr);
        varnok::GameConfiguration::ResetForTests();
        varnok::PlayerDataController::SetConfiguration(nullptr);
        varnok::CustomSceneManager::ResetForTests();
        ServiceTest::TearDown();
    }

    // A fresh start of the game: a new world over the same preference store, the menu scene
    // and the host's start-up with these system lists.
    void Launch(std::vector<std::string> alwaysOn, std::vector<std::string> mainScene = {},
                std::vector<std::string> gameScene = {}) {
        engine::World::Reset();
        varnok::GameStartup::ResetForTests();
        varnok::GameSystemManager::ResetForTests();
        varnok::CustomSceneManager::ResetForTests();
        varnok::GameConfiguration::ResetForTests();
        varnok::PlayerDataController::SetConfiguration(nullptr);
        varnok::GameConfiguration::SetConfigurationOverride(set);
        engine::World::Get().Scenes().LoadScene("MainMenu");
        alwaysOn.insert(alwaysOn.begin(), {"GameConfiguration", "PlayerDataController"});
        varnok::GameSystemManager::SetConfigurationOverride(
            varnok::GameSystemConfiguration::FromLists(std::move(alwaysOn), std::move(mainScene), std::move(gameScene)));
        varnok::GameStartup::OnInitialize();
    }

    static void SetClock(int64_t unixSeconds) {
        engine::Clock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds)));
    }
    static void AdvanceClock(int64_t seconds) { engine::Clock::Advance(std::chrono::seconds(seconds)); }
    static int64_t Now() { return engine::Clock::UtcNowUnixSeconds(); }

    static varnok::PlayerDataController& PlayerData() { return *varnok::PlayerDataController::Instance(); }
    static varnok::PlayerInventory& Inventory() { return PlayerData().Inventory(); }
    static varnok::ResourceContainer& Wallet() { return Inventory().Currencies(); }
    static int Coins() { return Wallet()[varnok::ResourceType::Coin]; }
    static int Gems() { return Wallet()[varnok::ResourceType::Gem]; }
    static void SetCurrency(const varnok::ResourceType& type, int amount) {
        Wallet().Add(varnok::Resource(type, amount - Wallet()[type]));
    }
    // What the store holds under "PlayerData".
    static std::string SavedText() { return engine::Preferences::Store().GetString("PlayerData", ""); }
    static std::unique_ptr<varnok::PlayerData> Saved() { return varnok::PlayerData::FromJsonText(SavedText()); }

    const varnok::ConfigurationSet& Config() const { return *set; }

    // Writes of the whole save record so far.
    int SaveWrites() const { return prefs->WritesOf("PlayerData"); }

    std::shared_ptr<testsupport::RecordingStore> prefs;
    std::shared_ptr<varnok::ConfigurationSet> set;
    std::vector<std::string> messages;
    std::vector<float> messageSizes;
};

} // namespace progressiontest
