/*
 * Runs the in-app review flow with a dialog in place of the store's sheet. RequestReviewFlow hands
 * out a numbered object, LaunchReviewFlow spends it and opens the dialog, and the pending result
 * completes when the dialog's callback runs. The static accessors share one slot.
 */
#include "platform/ReviewService.h"

#include "platform/OverlayDialogs.h"

namespace platform {

namespace {
using Slot = ServiceSlot<ReviewService, StandInReviewService>;
}

ReviewService& ReviewService::Current() { return Slot::Get(); }
std::shared_ptr<ReviewService> ReviewService::Shared() { return Slot::Shared(); }
void ReviewService::SetCurrent(std::shared_ptr<ReviewService> service) { Slot::Set(std::move(service)); }

std::string ToString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::Unknown: return "Unknown";
    }
    return "Unknown";
}

AsyncResult<ReviewRequest> StandInReviewService::RequestReviewFlow() {
    ReviewRequest answer;
    answer.error = script.requestError;
    if (answer.error == ReviewErrorCode::NoError) {
        auto info = std::make_shared<ReviewInfo>();
        info->id = _nextInfo++;
        answer.info = info;
    }
    return AsyncResult<ReviewRequest>::After(script.requestFrames, answer);
}

AsyncResult<ReviewErrorCode> StandInReviewService::LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info) {
    // Ids rise from 1, so one comparison refuses a repeated launch and older objects too: once id
    // 3 is launched, 1 to 3 give InvalidRequest and 4 still works.
    if (!info || info->id <= _lastUsedInfo) return AsyncResult<ReviewErrorCode>::Ready(ReviewErrorCode::InvalidRequest);
    _lastUsedInfo = info->id;
    ++_sheetsShown;
    auto result = AsyncResult<ReviewErrorCode>::Pending();
    // The button index is dropped, so both answers end in NoError.
    OverlayDialogs::Show(DialogTitle, "Tap a star to rate it on the store.", {"\u2605\u2605\u2605\u2605\u2605", "Not now"},
                         [result](int) { result.Complete(ReviewErrorCode::NoError); });
    return result;
}

} // namespace platform
