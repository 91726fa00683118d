#include "LoadingPanelsFixture.h"

#include "engine/ui/Text.h"
#include "progression/loading/LevelLoadingPanel.h"
#include "progression/loading/MainMenuLoadingPanel.h"
#include "progression/parameters/GameLoadingPanelParams.h"

#include <algorithm>
#include <set>

using namespace varnok;
using loadingtest::LoadingPanelsTest;

namespace {

bool OneOf(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

TEST_F(LoadingPanelsTest, TheHostOpensTheLoadingPanelWhichStartsTheServicesOneSecondLater) {
    BootWithScreens();
    EXPECT_EQ(CurrentPanelKey(), "GameLoadingPanel");
    ASSERT_NE(loadingPanel->Params(), nullptr);
    EXPECT_EQ(loadingPanel->Params()->PackageInitializationController(), startup);
    // A tip and a loading line of the shipped UI content.
    EXPECT_TRUE(OneOf(Content().GameLoadPanelTips, loadingPanel->_tipTextArea->Value())) << loadingPanel->_tipTextArea->Value();
    EXPECT_TRUE(OneOf(Content().GameLoadPanelLoadTexts, loadingPanel->_loadTextArea->Value()))
        << loadingPanel->_loadTextArea->Value();
    EXPECT_FLOAT_EQ(BarValue(), 0.0f);

    // 1 s of game time at 0.02 s a frame: the 50th frame ends the wait.
    Frames(49);
    EXPECT_FALSE(StartupStarted());
    EXPECT_TRUE(loadingPanel->StartWaitRunning());
    Frame();
    EXPECT_TRUE(StartupStarted());
    EXPECT_FALSE(loadingPanel->StartWaitRunning());
}

TEST_F(LoadingPanelsTest, TheBarFollowsTheReportsAndThePanelHandsOverToTheBattle) {
    BootWithScreens();
    std::vector<float> seen;
    startup->InitializationPercentageUpdated.Subscribe([&](float p) { seen.push_back(p); });
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }, 60));
    // Four services report in the start frame; the bar glides there in a quarter second.
    EXPECT_EQ(seen.size(), 4u);
    Frames(13);
    EXPECT_NEAR(BarValue(), 4.0f / 6.0f, 1e-5f);
    ASSERT_TRUE(FramesUntil([&] { return seen.size() == 5u; }, 50)); // the store
    Frames(13);
    EXPECT_NEAR(BarValue(), 5.0f / 6.0f, 1e-5f);
    EXPECT_EQ(CurrentPanelKey(), "GameLoadingPanel");

    // The advertisements are the sixth: the start-up ends by the reports, well inside its
    // window; the panel fades out and the level loading panel switches to the battle scene.
    ASSERT_TRUE(FramesUntil([&] { return startup->IsInitialized(); }, 200));
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(TvkLogged("Initialization process ended with sdks managed to initialize: true"));
    EXPECT_EQ(CurrentPanelKey(), "GameLoadingPanel");
    ASSERT_TRUE(FramesUntil([&] { return CurrentPanelKey() == "LevelLoadingPanel"; }, 30));
    EXPECT_FALSE(loadingPanel->gameObject()->ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return CustomSceneManager::CurrentSceneName() == "Game" && !CustomSceneManager::SwitchRunning(); }, 60));
    EXPECT_EQ(CurrentPanelKey(), "LevelLoadingPanel");
}

TEST_F(LoadingPanelsTest, AServiceThatNeverAnswersLeavesTheBarShortUntilTheWindowEnds) {
    mediation->script.initializeDelaySeconds = 60.0f;
    BootWithScreens();
    Frames(50);
    ASSERT_TRUE(StartupStarted());
    // 7 s of frame time after the start (0.02 s steps add up to it within a frame or two).
    Frames(345);
    EXPECT_FALSE(startup->IsInitialized());
    EXPECT_NEAR(BarValue(), 5.0f / 6.0f, 1e-5f);
    ASSERT_TRUE(FramesUntil([&] { return startup->IsInitialized(); }, 8));
    EXPECT_TRUE(TvkLogged("Initialization process ended with sdks managed to initialize: false"));
    ASSERT_TRUE(FramesUntil([&] { return CurrentPanelKey() == "LevelLoadingPanel"; }, 30));
}

TEST_F(LoadingPanelsTest, ClosedWithinItsFirstSecondThePanelNeverStartsTheServices) {
    BootWithScreens();
    Frames(30);
    ui->CloseCurrentPanel();
    Frames(300);
    EXPECT_FALSE(StartupStarted());
    EXPECT_FALSE(startup->IsInitialized());
    EXPECT_EQ(CurrentPanelKey(), "");
}

TEST_F(LoadingPanelsTest, WithoutItsStartUpControllerThePanelWarnsAndWaitsForNothing) {
    struct Case {
        const char* name;
        bool withRecord;
    };
    for (Case c : {Case{"opened by name", false}, Case{"record without controller", true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::World::Get().Scenes().LoadScene("MainMenu");
        Place<TvkSdkInitializationController>("Startup");
        auto* holder = engine::Object::Create("UI");
        TvkUIController* controller = TvkUIController::BuildSkeleton(holder);
        TvkUIController::AddFrames(*controller, TvkFrameRegistry::Entries());
        GameSystemManager::InitializeSystem(*controller);
        if (c.withRecord) {
            controller->OpenPanelWithParameters(std::make_shared<GameLoadingPanelParams>(nullptr));
        } else {
            controller->OpenPanelWithName("GameLoadingPanel");
        }
        ASSERT_NE(controller->CurrentPanel(), nullptr);
        EXPECT_EQ(controller->CurrentPanel()->ContextKey(), "GameLoadingPanel");
        EXPECT_TRUE(TvkLogged("GameLoadingPanel was opened without its start-up controller"));
        Frames(100);
        EXPECT_FALSE(StartupStarted());
    }
}

TEST_F(LoadingPanelsTest, ReopeningPicksTextsAgainAndKeepsTheEarlierRecord) {
    BootWithScreens();
    std::set<std::string> shown{loadingPanel->_tipTextArea->Value()};
    for (int i = 0; i < 8; ++i) {
        ui->CloseCurrentPanel();
        Frames(20);
        ASSERT_EQ(CurrentPanelKey(), "");
        ui->OpenPanelWithName("GameLoadingPanel");
        shown.insert(loadingPanel->_tipTextArea->Value());
    }
    EXPECT_GT(shown.size(), 2u);
    // Without a new record the panel still follows the host's start-up controller.
    ASSERT_NE(loadingPanel->Params(), nullptr);
    EXPECT_EQ(loadingPanel->Params()->PackageInitializationController(), startup);
    Frames(51);
    EXPECT_TRUE(StartupStarted());
}

TEST_F(LoadingPanelsTest, WithoutAConfigurationTheLabelsStayEmptyAndTheTipCardHides) {
    engine::World::Get().Scenes().LoadScene("MainMenu");
    GameSystemManager::SetConfigurationOverride(GameSystemConfiguration::FromLists({"TvkUIController"}, {}, {}));
    varnok::GameStartup::OnInitialize();
    ui = TvkUIController::Instance();
    ASSERT_NE(ui, nullptr);
    auto* panel = ui->gameObject()->GetComponentInChildren<GameLoadingPanel>(true);
    EXPECT_EQ(CurrentPanelKey(), "GameLoadingPanel");
    EXPECT_EQ(panel->_tipTextArea->Value(), "");
    EXPECT_EQ(panel->_loadTextArea->Value(), "");
    EXPECT_FALSE(panel->_tipTextArea->gameObject()->ActiveInHierarchy());
    // The start-up still runs: the bar does not need the texts.
    Frames(51);
    EXPECT_TRUE(StartupStarted());
}

TEST_F(LoadingPanelsTest, AStartUpThatEndsInItsFirstFrameClosesThePanelSafely) {
    BootWithScreens();
    // All six report at once, so the start-up ends inside the panel's own wait.
    struct AtOnce : engine::Component {
        engine::Event<const std::string&> Initialized;
    };
    auto* ads = Place<AtOnce>("Ads");
    auto* purchases = Place<AtOnce>("Purchases");
    engine::Ref<AtOnce> adsRef(ads), purchasesRef(purchases);
    TvkSdkInitializationController::advertisementService = [adsRef] {
        return TvkSdkInitializationController::ServiceHandle::Of<AtOnce>(adsRef.Get(), [](AtOnce& c) { c.Initialized.Raise("TvkAdController"); });
    };
    TvkSdkInitializationController::purchaseService = [purchasesRef] {
        return TvkSdkInitializationController::ServiceHandle::Of<AtOnce>(
            purchasesRef.Get(), [](AtOnce& c) { c.Initialized.Raise("TvkInAppPurchaseController"); });
    };
    Frames(50);
    EXPECT_TRUE(startup->IsInitialized());
    EXPECT_TRUE(TvkLogged("Initialization process ended with sdks managed to initialize: true"));
    ASSERT_TRUE(FramesUntil([&] { return CurrentPanelKey() == "LevelLoadingPanel"; }, 30));
}

TEST_F(LoadingPanelsTest, TheSceneSwitchingPanelsCarryTheSwitchAndARunningOneRefusesAnother) {
    BootWithScreens();
    ui->CloseCurrentPanel();
    Frames(20);
    ui->OpenPanelWithName("LevelLoadingPanel");
    // The switch starts once the panel has faded in.
    EXPECT_FALSE(CustomSceneManager::SwitchRunning());
    ASSERT_TRUE(FramesUntil([] { return CustomSceneManager::SwitchRunning(); }, 20));
    // Opening it again while the switch runs: the switcher refuses with its own message.
    auto* level = ui->gameObject()->GetComponentInChildren<LevelLoadingPanel>(true);
    level->LoadLevel();
    EXPECT_EQ(EngineLogCount(engine::Debug::Level::Error, "Already loading game scene..."), 1);
    ASSERT_TRUE(FramesUntil([] { return !CustomSceneManager::SwitchRunning(); }, 60));
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "Game");

    // Back to the menu: the menu loading panel switches and the menu panel is asked for.
    ui->CloseCurrentPanel();
    Frames(20);
    ui->OpenPanelWithName("MainMenuLoadingPanel");
    EXPECT_EQ(CurrentPanelKey(), "MainMenuLoadingPanel");
    ASSERT_TRUE(FramesUntil([] { return CustomSceneManager::SwitchRunning(); }, 20));
    auto* menu = ui->gameObject()->GetComponentInChildren<MainMenuLoadingPanel>(true);
    menu->LoadMainMenu();
    EXPECT_EQ(EngineLogCount(engine::Debug::Level::Error, "Already loading main menu scene..."), 1);
    ASSERT_TRUE(FramesUntil([] { return !CustomSceneManager::SwitchRunning(); }, 60));
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
    // The switch closes the loading panel and the main menu panel opens.
    ASSERT_TRUE(FramesUntil([&] { return CurrentPanelKey() == "MainMenuPanel"; }, 30));
}

TEST_F(LoadingPanelsTest, EveryLoadingPanelIsRegisteredUnderItsClassName) {
    BootWithScreens();
    std::vector<std::string> keys;
    for (auto& p : ui->Panels()) keys.push_back(p->ContextKey());
    for (const char* key : {"GameLoadingPanel", "LevelLoadingPanel", "MainMenuLoadingPanel"}) {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 1) << key;
    }
    EXPECT_EQ(ui->gameObject()->GetComponentInChildren<LevelLoadingPanel>(true)->TypeName(), "LevelLoadingPanel");
}

} // namespace
