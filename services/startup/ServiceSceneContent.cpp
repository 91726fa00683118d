// The service controllers are placed in the menu scene, the first one loaded; those that
// survive scene loads remove the copies that a later load of the menu brings.
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "services/analytics/TvkAnalyticsController.h"
#include "services/attribution/TvkAttributionController.h"
#include "services/inappreview/TvkInAppReviewController.h"
#include "services/notification/TvkNotificationController.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"
#include "services/startup/ServiceSettings.h"

namespace {

using namespace varnok;

template <class T>
T* Place(const char* name) {
    return engine::Object::Create(name)->AddComponent<T>();
}

const bool registered = [] {
    engine::SceneManager::RegisterSceneContent("MainMenu", 5, [](engine::Scene&) {
        ServiceSettings settings;
        try {
            settings = ServiceSettings::Load();
        } catch (const std::exception& e) {
            // The services still start; without their identifiers they send nothing useful.
            engine::Debug::LogError(std::string("Service settings not loaded: ") + e.what());
        }
        Place<TvkNotificationController>("TvkNotificationController")->_pushServiceProductId = settings.pushServiceProductId;
        Place<TvkAnalyticsController>("TvkAnalyticsController")->_levelsNumbersForSendingLevelReachedEvent =
            settings.levelsNumbersForSendingLevelReachedEvent;
        Place<TvkRemoteConfigController>("TvkRemoteConfigController");
        Place<TvkInAppReviewController>("TvkInAppReviewController")->_maxTimesToAutoShow = settings.maxTimesToAutoShow;
        auto* attribution = Place<TvkAttributionController>("TvkAttributionController");
        attribution->_appToken = settings.attributionAppToken;
        attribution->_customAttributionEventsAndKeysDictionary = settings.attributionEventTokens;
    });
    return true;
}();

} // namespace
