/*
 * Drives the game controller through a level's life (load, initialise, start, complete, dispose)
 * with one level template registered. The fixture loads the main menu scene, asks for the
 * controller and records the time and result of each level end it reports. Tests run frames and
 * then compare that record, the level counter and the saved value. Most tests name the level to
 * load directly; those that go through LoadNextLevel depend on the save's choice, so they start
 * the player data system first.
 */
#include "core/gamecycle/TvkGameController.h"
#include "core/playerdata/TvkPlayerDataManager.h"
#include "data/playerdata/PlayerDataController.h"
#include "engine/Templates.h"
#include "engine/render/RenderSettings.h"
#include "support/GameTestFixture.h"

namespace {

using varnok::TvkGameController;
using varnok::TvkLevelBehaviourBase;

class TestLevel : public TvkLevelBehaviourBase {};

// A configuration that knows only level names.
class KnownLevels : public varnok::IPlayerDataConfiguration {
public:
    explicit KnownLevels(std::vector<std::string> names) : _names(std::move(names)) {}
    bool IsStackable(const varnok::ItemId&) const override { return false; }
    bool IsTowerItem(const varnok::ItemId&) const override { return false; }
    bool IsTowerFragment(const varnok::ItemId&) const override { return false; }
    int GetChapterNumberOfWorld(const std::string&) const override { return 0; }
    std::vector<std::string> GetLevelNames() const override { return _names; }

private:
    std::vector<std::string> _names;
};

class LevelCycleTest : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // Tests ask for the bare name "Meadow", while the template is registered with the
        // "Levels/" prefix. A template under another prefix would not stand in for it.
        engine::Templates::Register("Levels/Meadow", [](engine::Object* parent) {
            engine::Object* o = engine::Object::Create("Meadow", parent);
            o->AddComponent<TestLevel>()->SetSkybox("MeadowSky");
            return o;
        });
        // The controller is asked for only after the scene is loaded. If there is none, the assert
        // ends the set-up before the null pointer is used, and the test body does not run.
        engine::World::Get().Scenes().LoadScene("MainMenu");
        controller = TvkGameController::Instance();
        ASSERT_NE(controller, nullptr);
        controller->LevelEnded.Subscribe([this](TvkLevelBehaviourBase*, bool success) {
            ended.push_back({engine::Time::TimeSinceStart(), success});
        });
    }
    // The level to load comes from the save.
    varnok::PlayerDataController* StartPlayerData() {
        // The override names a single system and is set before OnInitialize, so start-up brings up
        // the player data and no other listed system.
        varnok::GameSystemManager::SetConfigurationOverride(
            varnok::GameSystemConfiguration::FromLists({"PlayerDataController"}, {}, {}));
        varnok::GameStartup::OnInitialize();
        return varnok::PlayerDataController::Instance();
    }
    TvkGameController* controller = nullptr;
    std::vector<std::pair<float, bool>> ended;
};

TEST_F(LevelCycleTest, TheCounterStartsAtOneAndGrowsAtOnceOnSuccessWhileTheEndFollowsOneSecondLater) {
    EXPECT_EQ(controller->CurrentLevelValue(), 1);
    TvkLevelBehaviourBase* level = controller->LoadLevel("Meadow");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(controller->CurrentLevel(), level);

    const float start = engine::Time::TimeSinceStart();
    level->Complete(true);
    // No frame has run since Complete, so both the counter and the saved value must change inside
    // that call. The default of 0 tells a missing entry from a stored one.
    EXPECT_EQ(controller->CurrentLevelValue(), 2);
    EXPECT_EQ(varnok::TvkPlayerDataManager::GetIntPlayerPref("currentLevel", 0), 2);
    // The end must fall after frame 49 and by frame 51, which fits frames of about 0.02 s: 49 of
    // them make 0.98 s and 51 make 1.02 s. The tolerance of 0.021 below lets the event come one
    // such frame late.
    Frames(49);
    EXPECT_TRUE(ended.empty());
    Frames(2);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].second);
    EXPECT_NEAR(ended[0].first - start, 1.0f, 0.021f);
    // The controller stopped listening: a second completion changes nothing.
    level->Complete(true);
    EXPECT_EQ(controller->CurrentLevelValue(), 2);
}

TEST_F(LevelCycleTest, AFailureLeavesTheCounterAndEndsAfterTheSameWait) {
    TvkLevelBehaviourBase* level = controller->LoadLevel("Meadow");
    ASSERT_NE(level, nullptr);
    level->Complete(false);
    // Read straight after Complete, at the point where a success would already have raised the
    // counter to 2.
    EXPECT_EQ(controller->CurrentLevelValue(), 1);
    Frames(51);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FALSE(ended[0].second);
}

TEST_F(LevelCycleTest, InitialisingTheLevelRaisesLevelInitializedAndSetsTheSky) {
    TvkLevelBehaviourBase* level = controller->LoadLevel("Meadow");
    int initialized = 0;
    // Subscribed after LoadLevel, so the count covers only what Initialize raises. The handler
    // also checks that the event carries the level that was loaded.
    controller->LevelInitialized.Subscribe([&](TvkLevelBehaviourBase* l) {
        EXPECT_EQ(l, level);
        ++initialized;
    });
    level->Initialize();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(level->isInitialized());
    EXPECT_EQ(TvkLevelBehaviourBase::CurrentSkybox(), "MeadowSky");
    EXPECT_EQ(engine::RenderSettings::Skybox(), "MeadowSky") << "the cameras show the level's sky";
    int started = 0;
    // StartLevel takes no level: it acts on the one the controller already holds from LoadLevel.
    controller->LevelStarted.Subscribe([&](TvkLevelBehaviourBase*) { ++started; });
    controller->StartLevel();
    EXPECT_EQ(started, 1);
}

TEST_F(LevelCycleTest, DisposingWithoutALevelStillReportsIt) {
    int disposed = 0;
    controller->LevelDisposed.Subscribe([&] { ++disposed; });
    controller->DisposeLevel();
    EXPECT_EQ(disposed, 1);
}

TEST_F(LevelCycleTest, ALevelNameThatIsNotConfiguredOrHasNoTemplateLoadsNothing) {
    struct Case {
        std::string selected;
        std::vector<std::string> known;
    };
    const Case cases[] = {
        {"Meadow", {"Forest", "Desert"}},            // not a configured level
        {"../../etc/passwd", {"../../etc/passwd"}},  // not a resource name
        {"Swamp", {"Swamp"}},                        // configured, but no template
    };
    varnok::PlayerDataController* playerData = StartPlayerData();
    ASSERT_NE(playerData, nullptr);
    for (const Case& c : cases) {
        // Cleared for each case, so the check for a logged line cannot be met by the message of
        // the case before.
        log.Clear();
        // Only the configuration and the save's choice change between cases; the controller and
        // the player data carry on, which also shows that a refused load leaves no level behind.
        varnok::PlayerDataController::SetConfiguration(std::make_shared<KnownLevels>(c.known));
        playerData->SetSelectedWorldToPlay(c.selected);
        EXPECT_EQ(controller->LoadNextLevel(), nullptr) << c.selected;
        EXPECT_FALSE(log.lines.empty()) << c.selected;
        EXPECT_EQ(controller->CurrentLevel(), nullptr);
        controller->StartLevel(); // no level: logged, no crash
    }
    // The counter-check: with a name that is both configured and backed by a template, the same
    // controller loads, so the refusals above come from the names and not from the set-up.
    varnok::PlayerDataController::SetConfiguration(std::make_shared<KnownLevels>(std::vector<std::string>{"Meadow"}));
    playerData->SetSelectedWorldToPlay("Meadow");
    EXPECT_NE(controller->LoadNextLevel(), nullptr);
}

TEST_F(LevelCycleTest, WithoutPlayerDataNoLevelLoads) {
    // StartPlayerData has not been called yet in this test, so there is no save to take a level
    // from.
    EXPECT_EQ(controller->LoadNextLevel(), nullptr);
    EXPECT_TRUE(log.Contains("There is no player data"));
    // Without a configuration the save's choice is only checked against the templates.
    varnok::PlayerDataController* playerData = StartPlayerData();
    ASSERT_NE(playerData, nullptr);
    playerData->SetSelectedWorldToPlay("Meadow");
    EXPECT_NE(controller->LoadNextLevel(), nullptr);
}

TEST_F(LevelCycleTest, TheLevelReadsAbsentOnceItsSceneObjectIsGone) {
    TvkLevelBehaviourBase* level = controller->LoadLevel("Meadow");
    // A frame runs between Destroy and the check. The local pointer is not used after that, since
    // its object is gone by then.
    engine::Object::Destroy(level->gameObject());
    Frames();
    EXPECT_EQ(controller->CurrentLevel(), nullptr);
}

} // namespace
