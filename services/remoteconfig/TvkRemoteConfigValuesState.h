/*
 * Names the two sources that configuration values can come from.
 */
#pragma once

namespace varnok {

enum class TvkRemoteConfigValuesState { UsingLocalValues = 0, UsingRemoteValues = 1 };

} // namespace varnok
