/*
 * Puts a review adapter on the controller's own game object and passes review requests to it once
 * it is initialized. The launch count lives in the player preferences, so it outlasts the run, and
 * it decides whether the game may still ask by itself.
 */
#include "services/inappreview/TvkInAppReviewController.h"

#include "core/logger/TvkLogger.h"
#include "core/playerdata/TvkPlayerDataManager.h"
#include "engine/Object.h"
#include "services/inappreview/TvkAndroidInAppReviewAdapter.h"

#include <fmt/format.h>

namespace varnok {

void TvkInAppReviewController::Initialize() {
    auto* adapter = gameObject()->AddComponent<TvkAndroidInAppReviewAdapter>();
    _inAppReviewAdapter.Reset(adapter);
    // The adapter is set up before the event is raised, so a listener can request a review
    // straight away.
    adapter->Initialize();
    Initialized.Raise("TvkInAppReviewController");
}

int TvkInAppReviewController::TimesShown() const { return TvkPlayerDataManager::GetIntPlayerPref(_showCountKey, 0); }
void TvkInAppReviewController::SetTimesShown(int value) { TvkPlayerDataManager::SetIntPlayerPref(_showCountKey, value); }

bool TvkInAppReviewController::CheckIfInitialized() const {
    // No adapter yet means the start-up has not reached the review service.
    const TvkInAppReviewAdapterBase* adapter = _inAppReviewAdapter.Get();
    const InAppReviewAdapterStatus status = adapter ? adapter->Status() : InAppReviewAdapterStatus::NotInitialized;
    // Any later stage passes, not just Initialized, so a request may be repeated and a launch may
    // follow one.
    if (status != InAppReviewAdapterStatus::NotInitialized) return true;
    TvkLogger::LogWarning(fmt::format("In app review cannot be requested. Current status should be {0} rather than {1}",
                                      ToString(InAppReviewAdapterStatus::Initialized), ToString(status)));
    return false;
}

void TvkInAppReviewController::RequestInAppReview() {
    if (CheckIfInitialized()) _inAppReviewAdapter->RequestInAppReview();
}

void TvkInAppReviewController::StartInAppReview(std::function<void()> doAfterInAppReviewCompleted) {
    if (!CheckIfInitialized()) return;
    // Counted before the launch, whatever its outcome. With a limit of 1, the first launch moves
    // the count from 0 to 1, and 1 < 1 is false, so automatic asking ends.
    SetTimesShown(TimesShown() + 1);
    _inAppReviewAdapter->StartInAppReview(std::move(doAfterInAppReviewCompleted));
}

void TvkInAppReviewController::ForceStartInAppReview() {
    // Only a missing adapter stops this path; its status is not looked at.
    if (TvkInAppReviewAdapterBase* adapter = _inAppReviewAdapter.Get()) {
        adapter->StartInAppReview(nullptr);
    } else {
        TvkLogger::LogWarning("In app review cannot be started before the review service has been initialized.");
    }
}

} // namespace varnok
