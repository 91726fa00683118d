#pragma once

#include "platform/ReviewService.h"
#include "services/inappreview/TvkInAppReviewAdapterBase.h"

#include <memory>

namespace varnok {

// The store's review flow: fetch a review object when the rate-us popup opens, launch the
// review sheet with it when the player agrees. Both store calls are awaited frame by frame.
class TvkAndroidInAppReviewAdapter : public TvkInAppReviewAdapterBase {
public:
    InAppReviewAdapterStatus Status() const override { return _status; }
    void Initialize() override;
    void RequestInAppReview() override;
    void StartInAppReview(std::function<void()> doAfterInAppReviewCompleted) override;

    bool HasReviewObject() const { return _playReviewInfo != nullptr; }
    std::string TypeName() const override { return "TvkAndroidInAppReviewAdapter"; }

private:
    engine::Routine RequestSequence();
    engine::Routine LaunchSequence(std::function<void()> doAfterInAppReviewCompleted);

    InAppReviewAdapterStatus _status = InAppReviewAdapterStatus::NotInitialized;
    std::shared_ptr<platform::ReviewService> _reviewManager;
    std::shared_ptr<const platform::ReviewInfo> _playReviewInfo;
    engine::RoutineId _requestSequence = 0;
    engine::RoutineId _launchSequence = 0;
};

} // namespace varnok
