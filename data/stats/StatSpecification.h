#pragma once

#include "data/ids/StatId.h"

namespace varnok {

// The range a main stat's final value is kept in.
struct StatSpecification {
    varnok::StatId StatId;
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
};

} // namespace varnok
