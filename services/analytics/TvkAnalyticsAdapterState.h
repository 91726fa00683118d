/*
 * Tells whether an adapter may be sent reports; adapters begin as NotInitialized.
 */
#pragma once

namespace varnok {

enum class TvkAnalyticsAdapterState { NotInitialized = 0, Initialized = 1 };

} // namespace varnok
