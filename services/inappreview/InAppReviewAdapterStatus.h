/*
 * Names the stages a review adapter passes through, from not set up to holding a fetched review,
 * and turns them into text for log messages.
 */
#pragma once

#include <string>

namespace varnok {

enum class InAppReviewAdapterStatus { NotInitialized = 0, Initialized = 1, InAppReviewIsBeingRequested = 2, InAppReviewReady = 3 };

inline std::string ToString(InAppReviewAdapterStatus status) {
    switch (status) {
    case InAppReviewAdapterStatus::NotInitialized: return "NotInitialized";
    case InAppReviewAdapterStatus::Initialized: return "Initialized";
    case InAppReviewAdapterStatus::InAppReviewIsBeingRequested: return "InAppReviewIsBeingRequested";
    case InAppReviewAdapterStatus::InAppReviewReady: return "InAppReviewReady";
    }
    // A value outside the enumerators is printed as its number, so 7 gives "7".
    return std::to_string(static_cast<int>(status));
}

} // namespace varnok
