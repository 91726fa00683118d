#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

#define VARNOK_RESOURCE_TYPES(X, T)                                                                            \
    X(T, Coin, "Coin")                                                                                         \
    X(T, Gem, "Gem")                                                                                           \
    X(T, Energy, "Energy")

namespace varnok {

// One of the three currencies. Unlike the other ids it has no key comparer of its own.
class ResourceType : public StringId<ResourceType> {
public:
    using StringId::StringId;
    VARNOK_ID_NAMED_VALUES(ResourceType, VARNOK_RESOURCE_TYPES, GetAllResourceTypes)
};

VARNOK_ID_DEFINITIONS(ResourceType, VARNOK_RESOURCE_TYPES, GetAllResourceTypes)

} // namespace varnok
