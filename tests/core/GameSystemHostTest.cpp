/*
 * Drives start-up, scene switches and shutdown of the game systems and checks the order in which
 * things happen. Small recording systems are registered as templates under their class names, and
 * Boot passes lists of those names to the manager, which creates the systems from them. Two logs
 * carry the evidence: the global calls vector holds init and shutdown events, while the fixture's
 * panels vector holds screen openings, closings and scene changes. Switches take several frames,
 * so a test requests one, checks what happened at once, then waits for the switch to end before it
 * checks the rest.
 */
#include "core/gamecycle/TvkGameController.h"
#include "core/gamesystem/GameSystemBase.h"
#include "support/GameTestFixture.h"
#include "support/RecordingScreens.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/Templates.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace hosttest {

using varnok::CustomSceneManager;
using varnok::GameSystemConfiguration;
using varnok::GameSystemManager;

// Global because the systems are created by the manager and have no link to the fixture. It
// outlives a single test, so SetUp has to empty it.
std::vector<std::string> calls;

// Self is passed on to GameSystemBase, so every concrete system is a type of its own with its own
// Instance(). The update count lives in the object, so a system that is created again starts from
// zero.
template <class Self>
class RecordingSystem : public varnok::GameSystemBase<Self> {
protected:
    void OnInitialize() override { calls.push_back(this->Name() + ".init"); }
    void OnShutdown() override { calls.push_back(this->Name() + ".shutdown"); }

public:
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

class AlphaSystem : public RecordingSystem<AlphaSystem> {};
class GammaSystem : public RecordingSystem<GammaSystem> {};
class MenuSystem : public RecordingSystem<MenuSystem> {};
class BattleSystem : public RecordingSystem<BattleSystem> {};
class FailingSystem : public RecordingSystem<FailingSystem> {
protected:
    void OnInitialize() override {
        // The call is recorded before the throw, so the log proves that initialization was
        // attempted and not skipped.
        calls.push_back("FailingSystem.init");
        throw std::runtime_error("broken on purpose");
    }
};
class FailingShutdownSystem : public RecordingSystem<FailingShutdownSystem> {
protected:
    void OnShutdown() override {
        calls.push_back("FailingShutdownSystem.shutdown");
        throw std::runtime_error("cannot stop");
    }
};

// Makes a system creatable by name: the template builds an object with that name and puts a T on
// it. The lambda copies the name because it runs later, when a list entry is resolved. It doesn't
// initialize the system; that is left to the manager.
template <class T>
void RegisterSystemTemplate(const std::string& name) {
    engine::Templates::Register(name, [name](engine::Object* parent) {
        engine::Object* o = engine::Object::Create(name, parent);
        o->AddComponent<T>();
        return o;
    });
}

class GameSystemHostTest : public testsupport::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        calls.clear();
        RegisterSystemTemplate<AlphaSystem>("AlphaSystem");
        RegisterSystemTemplate<GammaSystem>("GammaSystem");
        RegisterSystemTemplate<MenuSystem>("MenuSystem");
        RegisterSystemTemplate<BattleSystem>("BattleSystem");
        RegisterSystemTemplate<FailingSystem>("FailingSystem");
        RegisterSystemTemplate<FailingShutdownSystem>("FailingShutdownSystem");
        // Scene changes go into the same vector as the panel events, so a single comparison can
        // check the order between the two kinds.
        CustomSceneManager::SceneChanged.Subscribe([this] { panels.push_back("SceneChanged"); });
    }

    // The order matters. The lists have to be in place and the scene loaded before start-up picks
    // the systems, and the recording screens have to exist because start-up opens
    // GameLoadingPanel. The scene is MainMenu, so the menu list is started and the game list waits
    // for a switch.
    void Boot(std::vector<std::string> alwaysOn, std::vector<std::string> menu, std::vector<std::string> game) {
        GameSystemManager::SetConfigurationOverride(GameSystemConfiguration::FromLists(alwaysOn, menu, game));
        engine::World::Get().Scenes().LoadScene("MainMenu");
        testsupport::CreateRecordingScreens(panels, {"GameLoadingPanel", "LevelLoadingPanel", "MainMenuPanel"}, &failOpening);
        varnok::GameStartup::OnInitialize();
    }

    // Runs frames until no switch is in progress. Callers assert the result, so a switch that
    // doesn't finish stops the test before later checks can mislead.
    bool WaitForSwitch() {
        return FramesUntil([] { return !CustomSceneManager::SwitchRunning(); });
    }

    // Reads the names in the order the loop stores its callbacks, so a comparison covers order and
    // duplicates as well as presence.
    static std::vector<std::string> UpdateNames() {
        std::vector<std::string> names;
        for (auto& e : varnok::Loop::Helper()->UpdateCallbacks()) names.push_back(e.SystemName);
        return names;
    }

    std::vector<std::string> panels;
    // The screens are given the address of this flag, so a test can set it after Boot and make
    // only later openings fail.
    bool failOpening = false;
};

TEST_F(GameSystemHostTest, StartUpCreatesSystemsInListOrderAndOpensTheLoadingPanel) {
    Boot({"AlphaSystem", "GammaSystem"}, {"MenuSystem"}, {"BattleSystem"});
    EXPECT_EQ(calls, (std::vector<std::string>{"AlphaSystem.init", "GammaSystem.init", "MenuSystem.init"}));
    EXPECT_EQ(UpdateNames(), (std::vector<std::string>{"AlphaSystem", "GammaSystem", "MenuSystem"}));
    // RecordingSystem overrides only OnUpdate, yet all three systems are also found in the fixed
    // and late lists: hooks are registered for every system, whatever it overrides.
    EXPECT_EQ(varnok::Loop::Helper()->FixedUpdateCallbacks().size(), 3u);
    EXPECT_EQ(varnok::Loop::Helper()->LateUpdateCallbacks().size(), 3u);
    EXPECT_EQ(panels, (std::vector<std::string>{"open GameLoadingPanel"}));
    EXPECT_TRUE(log.gameLines.size() >= 1 && log.gameLines.front().rfind("Setting target framerate to: ", 0) == 0);

    // Systems live under the root, which survives scene loads, as does the loop host.
    ASSERT_NE(AlphaSystem::Instance(), nullptr);
    EXPECT_EQ(AlphaSystem::Instance()->gameObject()->Parent(), GameSystemManager::SelfObject());
    EXPECT_EQ(GameSystemManager::SelfObject()->Name(), "GameSystemManagerGO");
    EXPECT_EQ(GameSystemManager::SelfObject()->GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(varnok::Loop::Helper()->gameObject()->Name(), "LoopHelper");

    Frames(3);
    // Exactly 3 after three frames also shows that start-up itself runs no update.
    EXPECT_EQ(AlphaSystem::Instance()->updates, 3);
    EXPECT_EQ(MenuSystem::Instance()->updates, 3);
}

// A windowed launch starts up while its display is still being connected: the refresh rate is
// asked for when the start-up sets the frame rate from it, once, and not before.
TEST_F(GameSystemHostTest, ARefreshRateStillOnItsWayIsAskedForWhenTheStartUpSetsTheFrameRate) {
    int asked = 0;
    engine::Screen::SetRefreshRateSource([&asked] {
        ++asked;
        return 75;
    });
    // The steps are written out instead of calling Boot, because the count has to be checked
    // between loading the scene and starting up.
    GameSystemManager::SetConfigurationOverride(GameSystemConfiguration::FromLists({"AlphaSystem"}, {}, {}));
    engine::World::Get().Scenes().LoadScene("MainMenu");
    EXPECT_EQ(asked, 0);
    varnok::GameStartup::OnInitialize();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine::Application::Get().TargetFrameRate(), 75);
    EXPECT_TRUE(!log.gameLines.empty() && log.gameLines.front() == "Setting target framerate to: 75");
    // Reading the rate again gives 75 while the count stays at 1, so the source's answer is
    // remembered.
    EXPECT_EQ(engine::Screen::RefreshRate(), 75);
    EXPECT_EQ(asked, 1);
    // The rate is held by Screen and not by the fixture, so the 75 is overwritten before the test
    // ends.
    engine::Screen::SetRefreshRate(0);
}

TEST_F(GameSystemHostTest, AFailedInitializationIsLoggedAndTheSystemKeepsItsPlaceAndHooks) {
    Boot({"AlphaSystem", "FailingSystem", "GammaSystem"}, {}, {});
    EXPECT_TRUE(log.Contains("Initialization of FailingSystem failed"));
    EXPECT_TRUE(log.Contains("broken on purpose"));
    EXPECT_EQ(calls, (std::vector<std::string>{"AlphaSystem.init", "FailingSystem.init", "GammaSystem.init"}));
    ASSERT_NE(FailingSystem::Instance(), nullptr); // Instance is set before OnInitialize runs
    EXPECT_EQ(GameSystemManager::AlwaysOnSystemList().size(), 3u);
    EXPECT_EQ(UpdateNames(), (std::vector<std::string>{"AlphaSystem", "FailingSystem", "GammaSystem"}));
    // A throw in OnInitialize doesn't take away the update hook, so a system whose initialization
    // failed must be able to stand OnUpdate calls.
    Frames(2);
    EXPECT_EQ(FailingSystem::Instance()->updates, 2);
}

TEST_F(GameSystemHostTest, AnEmptyEntryInAListEndsTheWholeOperation) {
    GameSystemManager::SetConfigurationOverride(GameSystemConfiguration::FromLists({"AlphaSystem", "NoSuchSystem", "GammaSystem"}, {}, {}));
    engine::World::Get().Scenes().LoadScene("MainMenu");
    // No template has the name NoSuchSystem. Unlike a system that throws while initializing, which
    // is logged and passed over, this exception leaves OnInitialize: AlphaSystem has already
    // started and GammaSystem is never reached.
    EXPECT_THROW(varnok::GameStartup::OnInitialize(), std::invalid_argument);
    EXPECT_EQ(calls, (std::vector<std::string>{"AlphaSystem.init"}));
}

TEST_F(GameSystemHostTest, TheFirstScreenNeedsProgressThroughEveryTutorialWave) {
    struct Case {
        bool found;
        int maxReached;
        int waveCount;
        const char* expected;
    };
    // Reaching the wave count exactly is enough: 4 of 5 still leads to the battle, while 5 of 5
    // and 7 of 5 lead to the menu. With no progress found, the battle is chosen whatever the
    // numbers say.
    const Case cases[] = {
        {false, 0, 5, "LevelLoadingPanel"}, {true, 0, 5, "LevelLoadingPanel"},
        {true, 0, 0, "LevelLoadingPanel"}, // a tutorial without waves still needs progress
        {true, 4, 5, "LevelLoadingPanel"},  {true, 5, 5, "MainMenuPanel"},      {true, 7, 5, "MainMenuPanel"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameSystemManager::FirstPanelAfterStartup(c.found, c.maxReached, c.waveCount), c.expected)
            << c.maxReached << " of " << c.waveCount;
    }
}

TEST_F(GameSystemHostTest, EndOfStartUpAppliesTheRemoteValuesAndAsksTheSaveForTheConfiguredTutorial) {
    Boot({"GameConfiguration", "PlayerDataController"}, {}, {});
    varnok::GameConfiguration* configuration = varnok::GameConfiguration::Instance();
    auto* playerData = varnok::PlayerDataController::Instance();
    ASSERT_TRUE(configuration && configuration->IsLoaded());
    ASSERT_TRUE(playerData && playerData->HasPlayerData());
    const std::string tutorial = configuration->LevelConfiguration().GetTutorialLevel().LevelName;
    const int waves = configuration->LevelConfiguration().GetTutorialLevel().WaveCount();
    // With more than one wave, the case waves - 1 below is above zero and so differs from the case
    // of no progress at all.
    ASSERT_GT(waves, 1);
    // Read once before the loop, as the fixed base for every expected value.
    const float wolfHealth = configuration->EnemyConfiguration().GetEnemySpecification(varnok::EnemyId::Wolf).BaseHealth;

    struct Case {
        int progress;
        const char* expected;
    };
    const Case cases[] = {{0, "LevelLoadingPanel"}, {waves - 1, "LevelLoadingPanel"}, {waves, "MainMenuPanel"}, {waves + 1, "MainMenuPanel"}};
    float multiplier = 1.0f;
    for (const Case& c : cases) {
        panels.clear();
        playerData->SetProgressOfLevel(tutorial, c.progress);
        // High progress on another level must not count, so Forest is set to 100 in every case,
        // including those that expect the battle.
        playerData->SetProgressOfLevel("Forest", 100);
        // The multiplier runs through 1.5, 2, 2.5 and 3, and each result is compared with the
        // original health. If the values were applied on top of each other, the second pass would
        // give 1.5 * 2 = 3 times the health instead of 2.
        multiplier += 0.5f;
        int remoteReads = 0;
        varnok::GameConfiguration::SetRemoteHealthMultiplierSource([&] {
            ++remoteReads;
            return multiplier;
        });
        GameSystemManager::DoAfterSdkInitializationProcessEnded();
        EXPECT_EQ(remoteReads, 1);
        EXPECT_FLOAT_EQ(configuration->EnemyConfiguration().GetEnemySpecification(varnok::EnemyId::Wolf).BaseHealth, wolfHealth * multiplier);
        EXPECT_EQ(panels, (std::vector<std::string>{"close", std::string("open ") + c.expected})) << "progress " << c.progress << " of " << waves;
    }
}

TEST_F(GameSystemHostTest, EndOfStartUpWithoutTutorialProgressOrPlayerDataOpensTheBattle) {
    // A save that has never heard of the tutorial.
    std::ifstream in(std::string(VARNOK_SOURCE_ASSETS_DIR) + "/NewPlayerDataTemplate.json");
    nlohmann::json save = nlohmann::json::parse(in);
    // The nested braces make an array holding one object with two fields. It replaces the
    // template's whole list, so Forest is the only level with progress.
    save["levelProgresses"] = nlohmann::json::array({{{"levelName", "Forest"}, {"maxReachedWave", 40}}});
    // The save is stored before Boot because the player data controller is started there and has
    // to find it.
    engine::Preferences::Store().SetString("PlayerData", save.dump());
    engine::Preferences::Store().SetInt("IsFreshSave", 0);
    Boot({"GameConfiguration", "PlayerDataController"}, {}, {});
    ASSERT_TRUE(varnok::PlayerDataController::Instance()->HasPlayerData());
    GameSystemManager::DoAfterSdkInitializationProcessEnded();
    EXPECT_EQ(panels, (std::vector<std::string>{"open GameLoadingPanel", "close", "open LevelLoadingPanel"}));
}

TEST_F(GameSystemHostTest, EndOfStartUpWithoutPlayerDataOpensTheBattle) {
    // PlayerDataController is left out of the list, so there is no save to ask about the tutorial
    // and the battle is the fallback.
    Boot({"GameConfiguration"}, {}, {});
    panels.clear();
    GameSystemManager::DoAfterSdkInitializationProcessEnded();
    EXPECT_EQ(panels, (std::vector<std::string>{"close", "open LevelLoadingPanel"}));
}

TEST_F(GameSystemHostTest, ABrokenConfigurationFailsItsSystemAndStartUpGoesOn) {
    const auto folder = std::filesystem::temp_directory_path() / "varnok-host-broken-config";
    // A folder left behind by an interrupted run would make the copy below fail, since it isn't
    // told to overwrite existing files.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(std::filesystem::path(VARNOK_SOURCE_ASSETS_DIR) / "Configurations", folder, std::filesystem::copy_options::recursive);
    // One field gets text where a whole number is needed; the other files stay valid, so the error
    // can be traced to this file and field. The temporary stream closes at the end of the
    // statement, so the text is on disk before Boot reads it.
    std::ofstream(folder / "EnergyConfiguration.json") << R"({"MaxEnergyAmount": 30, "EnergyRegenIntervalInMinutes": "soon"})";
    varnok::GameConfiguration::SetSourceFolder(folder);

    Boot({"GameConfiguration", "AlphaSystem"}, {}, {});
    EXPECT_TRUE(log.Contains("Initialization of GameConfiguration failed"));
    EXPECT_TRUE(log.Contains((folder / "EnergyConfiguration.json").string() + ": field \"EnergyRegenIntervalInMinutes\": must be a whole number"));
    EXPECT_EQ(calls, (std::vector<std::string>{"AlphaSystem.init"}));
    // The component exists although its load failed, so a non-null Instance() doesn't mean there
    // is a configuration. IsLoaded() tells the two apart, and Current() throws.
    ASSERT_NE(varnok::GameConfiguration::Instance(), nullptr);
    EXPECT_FALSE(varnok::GameConfiguration::Instance()->IsLoaded());
    EXPECT_THROW(varnok::GameConfiguration::Current(), std::logic_error);

    // Without a configuration there is no tutorial to have finished: the battle comes next.
    panels.clear();
    GameSystemManager::DoAfterSdkInitializationProcessEnded();
    EXPECT_EQ(panels, (std::vector<std::string>{"close", "open LevelLoadingPanel"}));
    EXPECT_TRUE(log.Contains("The game configuration is not loaded; the battle is opened."));
    std::filesystem::remove_all(folder);
}

TEST_F(GameSystemHostTest, SwitchingScenesStopsOldSystemsFirstAndStartsNewOnesAfterTheUnload) {
    Boot({"AlphaSystem"}, {"MenuSystem"}, {"BattleSystem"});
    calls.clear();
    panels.clear();
    // The reference turns false once the object is destroyed, which lets the test tell destruction
    // from a mere shutdown.
    engine::Ref<MenuSystem> menu(MenuSystem::Instance());

    CustomSceneManager::LoadGameScene();
    // Checked before any frame has run: the old scene's systems are shut down inside the call
    // itself, not at some later point of the switch.
    EXPECT_EQ(calls, (std::vector<std::string>{"MenuSystem.shutdown"}));
    // A second request while the switch runs is refused, whichever direction it asks for.
    CustomSceneManager::LoadGameScene();
    EXPECT_TRUE(log.Contains("Already loading game scene..."));
    CustomSceneManager::LoadMainMenuScene();
    EXPECT_TRUE(log.Contains("Already loading main menu scene..."));
    EXPECT_GE(CustomSceneManager::SceneLoadProgress(), 0.0f);

    ASSERT_TRUE(WaitForSwitch());
    EXPECT_FALSE(menu);
    EXPECT_EQ(MenuSystem::Instance(), nullptr);
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "Game");
    EXPECT_EQ(calls, (std::vector<std::string>{"MenuSystem.shutdown", "BattleSystem.init"}));
    EXPECT_EQ(UpdateNames(), (std::vector<std::string>{"AlphaSystem", "BattleSystem"}));
    // Going to the game scene neither closes nor opens a panel here; only the way back to the menu
    // does.
    EXPECT_EQ(panels, (std::vector<std::string>{"SceneChanged"}));
    EXPECT_TRUE(log.Contains("There is no level to start.")); // no level template in this test

    // The log is emptied first, so the message found below must come from this call. A progress of
    // -1 means that no load is running, which keeps it apart from a load that stands at 0.
    log.Clear();
    EXPECT_EQ(CustomSceneManager::SceneLoadProgress(), -1.0f);
    EXPECT_TRUE(log.Contains("There is no scene load operation.."));

    CustomSceneManager::LoadMainMenuScene();
    ASSERT_TRUE(WaitForSwitch());
    Frames();
    EXPECT_EQ(BattleSystem::Instance(), nullptr);
    ASSERT_NE(MenuSystem::Instance(), nullptr);
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
    // The menu panel is asked for after the current panel's close, before SceneChanged.
    EXPECT_EQ(panels, (std::vector<std::string>{"SceneChanged", "close", "open MainMenuPanel", "SceneChanged"}));
    // The level-cycle controller survived both switches and was not duplicated.
    EXPECT_EQ(engine::FindObjectsOfType<varnok::TvkGameController>(true).size(), 1u);
}

TEST_F(GameSystemHostTest, TheLoadProgressRisesToOneAndStaysThereWhileTheOldSceneUnloads) {
    Boot({}, {"MenuSystem"}, {"BattleSystem"});
    CustomSceneManager::LoadGameScene();
    float last = 0.0f;
    int unloadingFrames = 0;
    // The limit of 100 frames keeps a stuck switch from hanging the test; the check after the loop
    // then reports it.
    for (int i = 0; i < 100 && CustomSceneManager::SwitchRunning(); ++i) {
        log.Clear();
        const float progress = CustomSceneManager::SceneLoadProgress();
        EXPECT_FALSE(log.Contains("There is no scene load operation..")) << "frame " << i;
        EXPECT_GE(progress, last) << "frame " << i;
        last = progress;
        // "Game" is active once it has loaded; "MainMenu" is still going away.
        if (CustomSceneManager::CurrentSceneName() == "Game") {
            ++unloadingFrames;
            EXPECT_EQ(progress, 1.0f) << "frame " << i;
        }
        Frames();
    }
    EXPECT_FALSE(CustomSceneManager::SwitchRunning());
    // Without at least one frame in the unloading phase, the check for a progress of 1 inside the
    // loop would never have run and the test would prove nothing.
    EXPECT_GT(unloadingFrames, 0);
    log.Clear();
    EXPECT_EQ(CustomSceneManager::SceneLoadProgress(), -1.0f);
    EXPECT_TRUE(log.Contains("There is no scene load operation.."));
}

TEST_F(GameSystemHostTest, AnUnknownActiveSceneIsAnError) {
    GameSystemManager::SetConfigurationOverride(GameSystemConfiguration::FromLists({}, {}, {}));
    engine::SceneManager::RegisterSceneContent("Sandbox", 0, [](engine::Scene&) {});
    auto& scenes = engine::World::Get().Scenes();
    // The manager picks the scene list by the active scene's name, so Sandbox has to be made
    // active and not just loaded.
    scenes.SetActiveScene(&scenes.LoadScene("Sandbox"));
    // A try block is used because the message is checked as well as the type. FAIL is reached only
    // if nothing was thrown.
    try {
        GameSystemManager::StartCurrentSceneSystems();
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown scene name: Sandbox");
    }
}

TEST_F(GameSystemHostTest, ASystemTypeInTwoListsKeepsTheAlwaysOnEntriesWhenTheSceneOneGoes) {
    Boot({"AlphaSystem"}, {}, {"AlphaSystem"});
    engine::Ref<AlphaSystem> alwaysOn(AlphaSystem::Instance());
    CustomSceneManager::LoadGameScene();
    ASSERT_TRUE(WaitForSwitch());
    engine::Ref<AlphaSystem> sceneCopy(AlphaSystem::Instance()); // the later one takes Instance over
    ASSERT_TRUE(sceneCopy);
    EXPECT_NE(sceneCopy.Get(), alwaysOn.Get());
    // Both entries have the same name, so the name can't decide which one to remove when the scene
    // copy goes. The check of Owner below shows that the right one stayed.
    EXPECT_EQ(UpdateNames(), (std::vector<std::string>{"AlphaSystem", "AlphaSystem"}));

    CustomSceneManager::LoadMainMenuScene();
    ASSERT_TRUE(WaitForSwitch());
    EXPECT_FALSE(sceneCopy);
    ASSERT_TRUE(alwaysOn);
    const auto& entries = varnok::Loop::Helper()->UpdateCallbacks();
    ASSERT_EQ(entries.size(), 1u);
    // The pointer is converted to the base class before it becomes a void pointer, because a base
    // part may lie at another address than the whole object. Owner has to be compared with the
    // address of that same base.
    EXPECT_EQ(entries[0].Owner, static_cast<const void*>(static_cast<varnok::GameSystemBase<>*>(alwaysOn.Get())));
    int before = alwaysOn->updates;
    Frames(2);
    EXPECT_EQ(alwaysOn->updates, before + 2);
}

TEST_F(GameSystemHostTest, AFailingShutdownDoesNotKeepTheRestOfTheListAlive) {
    Boot({}, {"FailingShutdownSystem", "MenuSystem"}, {});
    engine::Ref<MenuSystem> menu(MenuSystem::Instance());
    calls.clear();
    CustomSceneManager::LoadGameScene();
    EXPECT_TRUE(log.Contains("Shutdown of FailingShutdownSystem failed"));
    EXPECT_EQ(calls, (std::vector<std::string>{"FailingShutdownSystem.shutdown", "MenuSystem.shutdown"}));
    // The list is already empty right after the request, while the objects themselves go away only
    // during the switch.
    EXPECT_TRUE(GameSystemManager::SceneSystemList().empty());
    ASSERT_TRUE(WaitForSwitch());
    EXPECT_FALSE(menu);
    EXPECT_EQ(FailingShutdownSystem::Instance(), nullptr);
}

TEST_F(GameSystemHostTest, AFailureAtTheEndOfTheMenuSwitchDoesNotBlockLaterSwitches) {
    Boot({}, {}, {});
    // The test moves to the game scene first, because a panel is opened only on the switch to the
    // menu, and that opening is what has to fail.
    CustomSceneManager::LoadGameScene();
    ASSERT_TRUE(WaitForSwitch());
    failOpening = true;
    CustomSceneManager::LoadMainMenuScene();
    ASSERT_TRUE(WaitForSwitch());
    EXPECT_TRUE(log.Contains("panel failed"));
    log.Clear();
    // The flag is still set, but this switch opens no panel. It would be refused if the failed
    // opening had left the previous switch marked as running.
    CustomSceneManager::LoadGameScene();
    EXPECT_FALSE(log.Contains("Already loading"));
    EXPECT_TRUE(WaitForSwitch());
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "Game");
}

} // namespace hosttest
