/*
 * Checks that the health multiplier of the remote config service reaches the enemy health read
 * from the game configuration when the start-up ends, and that the configuration's own value stays
 * when the service does not answer. LaunchAndReadWolfHealth runs the launch, keeps the health read
 * before the services start in base and returns the health read afterwards. The server values have
 * to be set before it is called. The tests compare with base, so they do not depend on the number
 * in the asset.
 */
#include "ServiceTestSupport.h"

#include "data/config/GameConfiguration.h"
#include "data/playerdata/PlayerDataController.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"
#include "services/startup/TvkSdkInitializationController.h"

using namespace varnok;
using servicetest::ServiceTest;
using Outcome = platform::StandInRemoteConfigService::Outcome;

namespace {

// The whole launch: the configuration and the save start, the services start, and the end of
// the start-up hands the remote enemy health to the configuration.
class RemoteEnemyHealthTest : public ServiceTest {
protected:
    void TearDown() override {
        // The player data controller lets go of the configuration before the configuration itself
        // is reset, and both happen before the base fixture takes down the rest.
        PlayerDataController::SetConfiguration(nullptr);
        GameConfiguration::ResetForTests();
        ServiceTest::TearDown();
    }
    float LaunchAndReadWolfHealth(bool remoteAnswers) {
        engine::World::Get().Scenes().LoadScene("MainMenu");
        GameSystemManager::SetConfigurationOverride(GameSystemConfiguration::FromLists({"GameConfiguration", "PlayerDataController"}, {}, {}));
        varnok::GameStartup::OnInitialize();
        GameConfiguration* configuration = GameConfiguration::Instance();
        EXPECT_TRUE(configuration && configuration->IsLoaded());
        // ASSERT cannot be used in a function that returns float, so the check above records the
        // failure and this line keeps the code below from using a null or unloaded configuration.
        if (!configuration || !configuration->IsLoaded()) return 0.0f;
        base = configuration->EnemyConfiguration().GetEnemySpecification(EnemyId::Wolf).BaseHealth;
        // A pending fetch gives no answer, so the start-up can only end when its time window runs
        // out.
        if (!remoteAnswers) remoteConfig->defaultFetch = {Outcome::Pending, 1};
        TvkSdkInitializationController* startup = varnok::GameStartup::TvkSdkInitializationController();
        int completions = 0;
        auto connection = startup->SdkInitializationCompleted.Subscribe([&] { ++completions; });
        startup->Initialize();
        // Before the start-up ends the asset's own factor holds.
        Frames(2);
        EXPECT_FLOAT_EQ(configuration->EnemyConfiguration().GetEnemySpecification(EnemyId::Wolf).BaseHealth, base);
        // 400 frames are 8 s, longer than the 7 s window, so the start-up has ended by now with or
        // without an answer.
        Frames(400);
        EXPECT_EQ(completions, 1);
        return configuration->EnemyConfiguration().GetEnemySpecification(EnemyId::Wolf).BaseHealth;
    }
    float base = 0.0f;
};

} // namespace

TEST_F(RemoteEnemyHealthTest, TheServersMultiplierReachesEveryEnemyRead) {
    remoteConfig->SetServerValues(std::map<std::string, std::string>{{"all_enemies_health_multiplier", "1.5"}});
    const float health = LaunchAndReadWolfHealth(true);
    EXPECT_FLOAT_EQ(health, base * 1.5f);
    ASSERT_NE(TvkRemoteConfigController::Instance(), nullptr);
    EXPECT_EQ(TvkRemoteConfigController::Instance()->CurrentValuesState(), TvkRemoteConfigValuesState::UsingRemoteValues);
}

TEST_F(RemoteEnemyHealthTest, WithoutAnAnswerInTimeTheLocalFactorHolds) {
    // A factor of 3 is on the server, so a value that got through in spite of the missing answer
    // would show as three times base.
    remoteConfig->SetServerValues(std::map<std::string, std::string>{{"all_enemies_health_multiplier", "3"}});
    const float health = LaunchAndReadWolfHealth(false);
    EXPECT_FLOAT_EQ(health, base);
}
