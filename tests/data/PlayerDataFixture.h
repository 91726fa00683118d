#pragma once

#include "data/playerdata/PlayerDataController.h"
#include "engine/Clock.h"
#include "engine/Templates.h"
#include "support/GameTestFixture.h"

#include "FixtureConfiguration.h"
#include "RecordingStore.h"

#include <chrono>
#include <memory>
#include <optional>

namespace testsupport {

// Launches the player data controller the way the game does, as its one always-on system,
// over a store that outlives each launch, with a pinned clock.
class PlayerDataFixture : public GameTestFixture {
protected:
    static constexpr int64_t Now = 1798761600; // 2027-01-01 00:00:00 UTC

    void SetUp() override {
        GameTestFixture::SetUp();
        NewStore();
        engine::Clock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(Now)));
    }
    void TearDown() override {
        engine::Clock::SetOverride(std::nullopt);
        GameTestFixture::TearDown();
    }

    void NewStore() {
        store = std::make_shared<RecordingStore>();
        engine::Preferences::SetStore(store);
    }

    // A fresh process: nothing but the preference store survives from the last launch. The
    // starting record is the game's own data file unless a test gives one.
    varnok::PlayerDataController* Launch() {
        ResetAll();
        engine::World::Get().Scenes().LoadScene("MainMenu");
        varnok::PlayerDataController::SetConfiguration(configuration);
        engine::Templates::Register("TestPlayerDataController", [this](engine::Object* parent) {
            engine::Object* o = engine::Object::Create("PlayerDataController", parent);
            auto* controller = o->AddComponent<varnok::PlayerDataController>();
            if (startingRecord) controller->SetNewPlayerDataTemplate(*startingRecord);
            if (templateResource) controller->SetNewPlayerDataTemplateResource(*templateResource);
            for (auto& step : reconciliations) controller->AddPlayerDataReconciliation(step);
            return o;
        });
        varnok::GameSystemManager::SetConfigurationOverride(
            varnok::GameSystemConfiguration::FromLists({"TestPlayerDataController"}, {}, {}));
        varnok::GameStartup::OnInitialize();
        return varnok::PlayerDataController::Instance();
    }

    std::string Saved() const { return store->GetString("PlayerData", ""); }
    std::unique_ptr<varnok::PlayerData> SavedRecord() const { return varnok::PlayerData::FromJsonText(Saved()); }
    void StoreSave(const std::string& text) {
        store->SetInt("IsFreshSave", 0);
        store->SetString("PlayerData", text);
        store->writes.clear();
    }
    std::string KeptAsideKey(const std::string& key = "PlayerData") const {
        return key + ".unreadable." + std::to_string(Now);
    }

    std::shared_ptr<RecordingStore> store;
    std::shared_ptr<const varnok::IPlayerDataConfiguration> configuration = FixtureConfiguration::Shared();
    std::optional<varnok::PlayerData> startingRecord;
    std::optional<std::string> templateResource;
    std::vector<std::shared_ptr<varnok::IPlayerDataReconciliation>> reconciliations;
};

} // namespace testsupport
