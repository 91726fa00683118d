#pragma once

namespace varnok {

// How the inventory tab orders the tower cards; stored as its number.
enum class InventorySortOption { ByLevel = 0, ByQuality = 1 };

} // namespace varnok
