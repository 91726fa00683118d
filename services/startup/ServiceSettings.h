#pragma once

#include "services/attribution/CustomAttributionEventsAndKeysDictionary.h"

#include <string>
#include <vector>

namespace varnok {

// The service controllers' editor data: identifiers, tokens and limits, read from the
// resource "ServiceSettings".
struct ServiceSettings {
    std::string pushServiceProductId;
    std::vector<int> levelsNumbersForSendingLevelReachedEvent;
    int maxTimesToAutoShow = 1;
    std::string attributionAppToken;
    CustomAttributionEventsAndKeysDictionary attributionEventTokens;

    // Throws engine::ResourceError naming the file and the field that is wrong.
    static ServiceSettings Load(const std::string& resourceName = "ServiceSettings");
};

} // namespace varnok
