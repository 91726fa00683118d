#pragma once

#include "platform/AsyncResult.h"
#include "platform/ServiceSlot.h"

#include <memory>
#include <string>

namespace platform {

enum class ReviewErrorCode { NoError = 0, ServiceUnavailable = 1, InvalidRequest = 2, Unknown = 3 };

std::string ToString(ReviewErrorCode code);

// The store's opaque permission to show the review sheet once.
struct ReviewInfo {
    uint64_t id = 0;
};

struct ReviewRequest {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::shared_ptr<const ReviewInfo> info;
};

// The store's in-app review flow: fetch a review object, then launch the sheet with it. The
// game never learns whether the player rated.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual AsyncResult<ReviewRequest> RequestReviewFlow() = 0;
    virtual AsyncResult<ReviewErrorCode> LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info) = 0;

    static ReviewService& Current();
    static std::shared_ptr<ReviewService> Shared();
    static void SetCurrent(std::shared_ptr<ReviewService> service);
};

// Stand-in: the sheet is a small in-game dialog; the launch answers when the player closes
// it. A review object serves one launch.
class StandInReviewService : public ReviewService {
public:
    static constexpr const char* DialogTitle = "Enjoying Varnok?";

    struct Script {
        int requestFrames = 2;
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
    };
    Script script;

    AsyncResult<ReviewRequest> RequestReviewFlow() override;
    AsyncResult<ReviewErrorCode> LaunchReviewFlow(std::shared_ptr<const ReviewInfo> info) override;

    int SheetsShown() const { return _sheetsShown; }

private:
    uint64_t _nextInfo = 1;
    uint64_t _lastUsedInfo = 0;
    int _sheetsShown = 0;
};

} // namespace platform
