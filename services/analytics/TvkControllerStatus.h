#pragma once

namespace varnok {

// Whether a service controller has been started.
enum class TvkControllerStatus { NotInitialized = 0, Initialized = 1 };

} // namespace varnok
