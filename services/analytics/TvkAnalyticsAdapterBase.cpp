/*
 * Holds the readiness check and the error report shared by the analytics adapters. Both name the
 * concrete adapter through the virtual TypeName, so a log line shows which service refused.
 */
#include "services/analytics/TvkAnalyticsAdapterBase.h"

#include "core/logger/TvkLogger.h"

#include <fmt/format.h>

namespace varnok {

// Logs on every refused call, not just the first.
bool TvkAnalyticsAdapterBase::EnsureAdapterIsInitialized() const {
    if (_currentState == TvkAnalyticsAdapterState::Initialized) return true;
    TvkLogger::LogError(fmt::format("{0} analytics adapter is not initialized yet.", TypeName()));
    return false;
}

void TvkAnalyticsAdapterBase::LogLayerCountMismatch(std::size_t count) const {
    TvkLogger::LogError(fmt::format("{0}: the progression event cannot be sent because the number of layers ({1}) "
                                    "does not match; it takes 1 to 3.",
                                    TypeName(), count));
}

} // namespace varnok
