#pragma once

#include "data/ids/StatId.h"
#include "data/stats/StatType.h"

namespace varnok {

// One stat value as configuration holds it. The default has no id, is a bonus and is 0.
struct Stat {
    varnok::StatId StatId;
    StatType Type = StatType::Bonus;
    float Value = 0.0f;

    Stat() = default;
    Stat(varnok::StatId statId, StatType type, float value) : StatId(std::move(statId)), Type(type), Value(value) {}
    friend bool operator==(const Stat&, const Stat&) = default;
};

} // namespace varnok
