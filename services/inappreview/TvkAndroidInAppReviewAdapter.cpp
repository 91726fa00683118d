/*
 * Runs the store's review flow in two routines that share one fetched review object. The request
 * routine stores the object, and the launch routine passes it to the store and then drops it, so
 * each completed launch needs a new request before the next. Initialize must come first, since
 * both routines call through the service pointer it sets.
 */
#include "services/inappreview/TvkAndroidInAppReviewAdapter.h"

#include "core/logger/TvkLogger.h"

namespace varnok {

void TvkAndroidInAppReviewAdapter::Initialize() {
    _status = InAppReviewAdapterStatus::NotInitialized;
    _reviewManager = platform::ReviewService::Shared();
    _status = InAppReviewAdapterStatus::Initialized;
}

void TvkAndroidInAppReviewAdapter::RequestInAppReview() {
    _status = InAppReviewAdapterStatus::InAppReviewIsBeingRequested;
    // Id 0 means no routine was started. Stopping the earlier request leaves one routine at a time
    // to write the review object and the status.
    if (_requestSequence) StopRoutine(_requestSequence);
    _requestSequence = StartRoutine(RequestSequence());
}

engine::Routine TvkAndroidInAppReviewAdapter::RequestSequence() {
    TvkLogger::Log("Requesting in app review object");
    auto request = _reviewManager->RequestReviewFlow();
    while (!request.IsDone()) co_await engine::NextFrame{};
    // The fault check must come first: the value is read only when the call itself did not fault.
    if (request.IsFaulted() || request.Value().error != platform::ReviewErrorCode::NoError) {
        TvkLogger::LogError("An error occured during the in app review request.");
        co_return;
    }
    _playReviewInfo = request.Value().info;
    _status = InAppReviewAdapterStatus::InAppReviewReady;
}

void TvkAndroidInAppReviewAdapter::StartInAppReview(std::function<void()> doAfterInAppReviewCompleted) {
    TvkLogger::Log("Starting in app review sequence");
    if (_launchSequence) StopRoutine(_launchSequence);
    _launchSequence = StartRoutine(LaunchSequence(std::move(doAfterInAppReviewCompleted)));
}

engine::Routine TvkAndroidInAppReviewAdapter::LaunchSequence(std::function<void()> doAfterInAppReviewCompleted) {
    TvkLogger::Log("Displaying in app review dialog");
    // Without a fetched object (the request failed, has not finished, or was used up) there
    // is nothing the store could show.
    if (!_playReviewInfo) {
        TvkLogger::LogError("Error in displaying in app review dialog: no review object has been fetched.");
        co_return;
    }
    auto launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    while (!launch.IsDone()) co_await engine::NextFrame{};
    // The object is dropped whatever the result, so a failed launch also needs a new request.
    _playReviewInfo.reset();
    const platform::ReviewErrorCode error =
        launch.IsFaulted() ? platform::ReviewErrorCode::Unknown : launch.Value();
    if (error != platform::ReviewErrorCode::NoError) {
        TvkLogger::LogError("Error in displaying in app review dialog: " + platform::ToString(error));
        co_return;
    }
    TvkLogger::Log("In app review dialog displayed");
    // The callback may be empty, and it runs only after a launch without error.
    if (doAfterInAppReviewCompleted) doAfterInAppReviewCompleted();
}

} // namespace varnok
