#pragma once

#include <string>

namespace varnok {

// Load state of one advertisement type in the adapter.
enum class AdStatus { NotInitialized = 0, Idle = 1, Requested = 2, Ready = 3 };

std::string ToString(AdStatus status);

} // namespace varnok
