#pragma once

#include "data/ids/PerkId.h"
#include "data/ids/StatId.h"
#include "data/resource/Resource.h"

#include <string>

namespace varnok {

// A permanent bonus bought once: a percentage on one stat (or a battle rule read by its id).
struct PerkSpecification {
    varnok::PerkId PreRequisite = varnok::PerkId::Invalid;
    varnok::PerkId PerkId;
    varnok::StatId StatId;
    float StatValue = 0.0f;
    Resource UnlockCost;

    bool HasPreRequisite() const { return PreRequisite != varnok::PerkId::Invalid; }
};

struct PerkUISpecification {
    varnok::PerkId PerkId;
    std::string Description;
    std::string Icon;
    bool PlaceRightColumn = false;
};

} // namespace varnok
