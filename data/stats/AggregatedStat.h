#pragma once

#include "data/stats/Stat.h"

namespace varnok {

class StatConfiguration;

// Gathers the base values and the percentage bonuses of one main stat, then limits the result
// to the stat's configured range.
class AggregatedStat {
public:
    AggregatedStat() = default;
    explicit AggregatedStat(varnok::StatId statId) : _statId(std::move(statId)) {}

    const varnok::StatId& StatId() const { return _statId; }
    float BaseValue() const { return _baseValue; }
    float BonusValue() const { return _bonusValue; }
    float FinalValue() const { return _finalValue; }

    // A base stat adds to the base, a bonus to the bonus percentage; std::out_of_range for any
    // other type.
    void Add(const Stat& stat, float multiplier);
    // FinalValue = base + base x bonus / 100, kept inside the main stat's range (a result that
    // is not a number reads as the maximum).
    void Calculate(const StatConfiguration& configuration);
    // The same against the running game's stat configuration.
    void Calculate();

private:
    varnok::StatId _statId;
    float _baseValue = 0.0f;
    float _bonusValue = 0.0f;
    float _finalValue = 0.0f;
};

} // namespace varnok
