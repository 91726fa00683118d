#pragma once

#include "data/config/ConfigurationSet.h"

#include <string>
#include <vector>

namespace varnok {

// Checks a whole configuration set before the game uses it: every id names a known value,
// every reference resolves, no item id is given twice, every wave has enemies, every curve is
// defined and every number is one the game can play with. Each problem names the asset's
// file and the field.
class ConfigurationValidator {
public:
    // Every problem found, in asset order.
    static std::vector<std::string> Check(const ConfigurationSet& set);
    // Throws ConfigurationError listing the problems when there is any.
    static void Validate(const ConfigurationSet& set);
};

} // namespace varnok
