#pragma once

#include "app/GameStartup.h"
#include "core/gamesystem/GameSystemManager.h"
#include "core/logger/TvkLogger.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/AdMediationService.h"
#include "platform/AdOverlayPresenter.h"
#include "platform/ApplicationServices.h"
#include "platform/AttributionService.h"
#include "platform/DataFolder.h"
#include "platform/DependencyCheck.h"
#include "platform/EventAnalyticsService.h"
#include "platform/EventJournal.h"
#include "platform/MainThread.h"
#include "platform/OverlayDialogs.h"
#include "platform/ProgressionAnalyticsService.h"
#include "platform/PurchaseConfirmationPresenter.h"
#include "platform/PushNotificationService.h"
#include "platform/RemoteConfigService.h"
#include "platform/ReviewService.h"
#include "platform/StandInAdMediation.h"
#include "platform/StandInStore.h"
#include "platform/StoreService.h"
#include "services/startup/TvkSdkInitializationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace servicetest {

// A fresh world, clock, preference store and set of service stand-ins for every test, with
// both log channels captured.
class ServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::StandInApplicationServices> appServices;
    std::shared_ptr<platform::StandInDependencyCheck> dependencies;
    std::shared_ptr<platform::StandInEventAnalyticsService> eventService;
    std::shared_ptr<platform::StandInProgressionAnalyticsService> progressionService;
    std::shared_ptr<platform::StandInRemoteConfigService> remoteConfig;
    std::shared_ptr<platform::StandInReviewService> review;
    std::shared_ptr<platform::StandInPushNotificationService> push;
    std::shared_ptr<platform::StandInAttributionService> attribution;
    std::vector<std::string> tvkLog;
    std::vector<std::pair<engine::Debug::Level, std::string>> engineLog;
    // Handle returned by AddSink; TearDown needs it to remove this fixture's sink again.
    int sink = 0;

    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        // At 0.02 s a frame, 50 frames make one second, which lets tests turn a time limit into a
        // frame count.
        engine::Time::SetFixedFrameTime(0.02f);
        engine::Application::Get().ResetForTests();
        engine::Preferences::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
        engine::Debug::SetQuiet(true);
        varnok::GameStartup::ResetForTests();
        varnok::GameSystemManager::ResetForTests();
        varnok::TvkSdkInitializationController::advertisementService = nullptr;
        varnok::TvkSdkInitializationController::purchaseService = nullptr;
        platform::DataFolder::Set({});
        platform::OverlayDialogs::Clear();
        // These tests read what the services sent; the game keeps none of it in memory.
        platform::EventJournal::KeepRecordsInMemory(true);
        FreshServices();
        tvkLog.clear();
        engineLog.clear();
        // Both callbacks capture this fixture, so TearDown must detach them before it is
        // destroyed. They are attached last, which keeps output of the set-up itself out of the
        // two logs.
        varnok::TvkLogger::SetOutputListener([this](const std::string& m) { tvkLog.push_back(m); });
        sink = engine::Debug::AddSink([this](engine::Debug::Level l, const std::string& m) { engineLog.emplace_back(l, m); });
    }

    void TearDown() override {
        engine::World::Reset();
        varnok::TvkLogger::SetOutputListener(nullptr);
        engine::Debug::RemoveSink(sink);
        engine::Debug::SetQuiet(false);
        engine::Clock::SetOverride(std::nullopt);
        engine::Time::SetFixedFrameTime(0.0f);
        platform::OverlayDialogs::Clear();
        platform::DataFolder::Set({});
        platform::EventJournal::KeepRecordsInMemory(false);
        // Also empties the ad, store and presenter slots, which SetUp does not fill, so a test
        // that used them leaves nothing for the next one.
        ResetServiceSlots();
        varnok::TvkSdkInitializationController::advertisementService = nullptr;
        varnok::TvkSdkInitializationController::purchaseService = nullptr;
        varnok::GameStartup::ResetForTests();
        varnok::GameSystemManager::ResetForTests();
    }

    // New stand-ins, as on a fresh launch (they read what the data folder holds).
    void FreshServices() {
        appServices = std::make_shared<platform::StandInApplicationServices>();
        dependencies = std::make_shared<platform::StandInDependencyCheck>();
        eventService = std::make_shared<platform::StandInEventAnalyticsService>();
        progressionService = std::make_shared<platform::StandInProgressionAnalyticsService>();
        remoteConfig = std::make_shared<platform::StandInRemoteConfigService>();
        review = std::make_shared<platform::StandInReviewService>();
        push = std::make_shared<platform::StandInPushNotificationService>();
        attribution = std::make_shared<platform::StandInAttributionService>();
        // Each slot shares its object with the member above, so a setting changed through the
        // member affects the service the code finds.
        platform::ApplicationServices::SetCurrent(appServices);
        platform::DependencyCheck::SetCurrent(dependencies);
        platform::EventAnalyticsService::SetCurrent(eventService);
        platform::ProgressionAnalyticsService::SetCurrent(progressionService);
        platform::RemoteConfigService::SetCurrent(remoteConfig);
        platform::ReviewService::SetCurrent(review);
        platform::PushNotificationService::SetCurrent(push);
        platform::AttributionService::SetCurrent(attribution);
    }

    // Both stay null until UseShippedAdsAndStore has run.
    std::shared_ptr<platform::StandInAdMediation> mediation;
    std::shared_ptr<platform::StandInStore> store;

    // The shipped ad network and store catalogue, each starting after its delay.
    void UseShippedAdsAndStore(float adsDelaySeconds, float storeDelaySeconds) {
        platform::MainThread::Reset();
        auto ads = platform::StandInAdMediation::Script::LoadOrDefault();
        // Only the delay is replaced; the rest of the loaded script stays, here and for the store
        // below.
        ads.initializeDelaySeconds = adsDelaySeconds;
        mediation = std::make_shared<platform::StandInAdMediation>(ads);
        platform::AdMediationService::SetCurrent(mediation);
        auto shop = platform::StandInStore::Script::LoadOrDefault();
        shop.initializeDelaySeconds = storeDelaySeconds;
        // The second argument is where a receipt table would go; this store is given none.
        store = std::make_shared<platform::StandInStore>(shop, nullptr);
        platform::StoreService::SetCurrent(store);
    }

    static void ResetServiceSlots() {
        platform::ApplicationServices::SetCurrent(nullptr);
        platform::DependencyCheck::SetCurrent(nullptr);
        platform::EventAnalyticsService::SetCurrent(nullptr);
        platform::ProgressionAnalyticsService::SetCurrent(nullptr);
        platform::RemoteConfigService::SetCurrent(nullptr);
        platform::ReviewService::SetCurrent(nullptr);
        platform::PushNotificationService::SetCurrent(nullptr);
        platform::AttributionService::SetCurrent(nullptr);
        platform::AdMediationService::SetCurrent(nullptr);
        platform::StoreService::SetCurrent(nullptr);
        platform::AdOverlayPresenter::SetCurrent(nullptr);
        platform::PurchaseConfirmationPresenter::SetCurrent(nullptr);
        platform::MainThread::Reset();
    }

    // Loads the menu scene with the service controllers and runs the host's start-up, as the
    // game does at launch. The start-up controller is then the host's.
    varnok::TvkSdkInitializationController* Boot() {
        engine::World::Get().Scenes().LoadScene("MainMenu");
        // The override has to be set before OnInitialize, which starts the host. With three empty
        // lists no game system is named, so the test runs without the save, screens or sound.
        varnok::GameSystemManager::SetConfigurationOverride(varnok::GameSystemConfiguration::FromLists({}, {}, {}));
        varnok::GameStartup::OnInitialize();
        // The pointer is not owned by the caller and is worth checking for null before use.
        return varnok::GameStartup::TvkSdkInitializationController();
    }

    // Passes on the fixed frame time, so a test that changes it also changes how much time
    // Frames(n) covers.
    void Frame() { engine::Application::Get().RunFrame(engine::Time::FixedFrameTime()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    template <class T>
    T* Place(const char* name) {
        // Returns the component rather than the object it was added to.
        return engine::Object::Create(name)->template AddComponent<T>();
    }

    // Matches a case-sensitive part of a line, so callers can leave out a changing tail such as a
    // time.
    bool TvkLogged(const std::string& text) const {
        return std::any_of(tvkLog.begin(), tvkLog.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int TvkLogCount(const std::string& text) const {
        return static_cast<int>(
            std::count_if(tvkLog.begin(), tvkLog.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; }));
    }
    // The level must be equal, not merely as severe, for a line to count.
    int EngineLogCount(engine::Debug::Level level, const std::string& text) const {
        return static_cast<int>(std::count_if(engineLog.begin(), engineLog.end(), [&](const auto& e) {
            return e.first == level && e.second.find(text) != std::string::npos;
        }));
    }
};

// A folder of its own under the temporary directory, removed again at the end.
class TempFolder {
public:
    // The object's address is part of the name, so two folders alive at once in a process differ
    // even when given the same name.
    explicit TempFolder(const std::string& name)
        : _path(std::filesystem::temp_directory_path() /
                ("varnok-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        // An earlier run may have left a folder of the same name, so it is emptied first. Failure
        // here throws and stops the test.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // The reference is valid only while this TempFolder lives.
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace servicetest
