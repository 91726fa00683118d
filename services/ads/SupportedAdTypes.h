/*
 * Numbers the advertisement types from 1, so a zero value names none of them.
 */
#pragma once

#include <string>

namespace varnok {

enum class SupportedAdTypes { Banner = 1, Interstitial = 2, Rewarded = 3 };

std::string ToString(SupportedAdTypes type);

} // namespace varnok
