#include "services/debug/DebugOptions.h"

#include "core/logger/TvkLogger.h"
#include "core/ui/TvkUIController.h"
#include "engine/Application.h"
#include "engine/Preferences.h"
#include "services/inappreview/TvkInAppReviewController.h"
#include "services/remoteconfig/TvkRemoteConfigController.h"

#include <fmt/format.h>

namespace varnok {

std::vector<DebugOptions::Option> DebugOptions::Options() {
    return {
        {"Tvk In App Review", "ShowInAppReview", &DebugOptions::ShowInAppReview},
        {"Remote Config", "GetSampleRemoteConfigValue", &DebugOptions::GetSampleRemoteConfigValue},
        {"Game", "ShowInAppReviewPopup", &DebugOptions::ShowInAppReviewPopup},
        {"GameCycle", "ResetPreferencesAndQuit", &DebugOptions::ResetPreferencesAndQuit, true},
    };
}

void DebugOptions::ShowInAppReview() {
    if (TvkInAppReviewController* review = TvkInAppReviewController::Instance()) {
        review->ForceStartInAppReview();
    } else {
        TvkLogger::LogWarning("There is no in app review controller in the game.");
    }
}

void DebugOptions::GetSampleRemoteConfigValue() {
    const TvkRemoteConfigController* remote = TvkRemoteConfigController::Instance();
    const float value = remote ? remote->TvkRemoteDataContainer().GetAllEnemiesHealthMultiplier()
                               : varnok::TvkRemoteDataContainer().GetAllEnemiesHealthMultiplier();
    TvkLogger::Log(fmt::format("Sample Remote Value Is: {0}", value));
}

void DebugOptions::ShowInAppReviewPopup() {
    if (TvkUIController* ui = TvkUIController::Instance()) ui->OpenPopupWithName("RateUsPopup");
}

void DebugOptions::ResetPreferencesAndQuit() {
    engine::Preferences::Store().DeleteAll();
    engine::Application::Get().Quit();
}

} // namespace varnok
