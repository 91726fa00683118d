/*
 * Defines what the review controller needs from a store adapter: set it up, request a review, then
 * start it with an optional completion callback.
 */
#pragma once

#include "engine/Component.h"
#include "services/inappreview/InAppReviewAdapterStatus.h"

#include <functional>

namespace varnok {

// Talks to the store's review flow.
class TvkInAppReviewAdapterBase : public engine::Component {
public:
    virtual InAppReviewAdapterStatus Status() const = 0;
    virtual void Initialize() = 0;
    virtual void RequestInAppReview() = 0;
    virtual void StartInAppReview(std::function<void()> doAfterInAppReviewCompleted) = 0;
};

} // namespace varnok
