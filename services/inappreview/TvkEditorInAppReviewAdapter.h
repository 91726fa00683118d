#pragma once

#include "services/inappreview/TvkInAppReviewAdapterBase.h"

namespace varnok {

// A review flow without a store, for development runs: always ready, completes at once.
class TvkEditorInAppReviewAdapter : public TvkInAppReviewAdapterBase {
public:
    InAppReviewAdapterStatus Status() const override { return _status; }
    void Initialize() override { _status = InAppReviewAdapterStatus::Initialized; }
    void RequestInAppReview() override { _status = InAppReviewAdapterStatus::InAppReviewReady; }
    void StartInAppReview(std::function<void()> doAfterInAppReviewCompleted) override {
        if (doAfterInAppReviewCompleted) doAfterInAppReviewCompleted();
    }
    std::string TypeName() const override { return "TvkEditorInAppReviewAdapter"; }

private:
    InAppReviewAdapterStatus _status = InAppReviewAdapterStatus::NotInitialized;
};

} // namespace varnok
