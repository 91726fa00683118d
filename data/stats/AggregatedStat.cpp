/*
 * Sums weighted stat values into a base and a bonus percentage, from which Calculate derives the
 * final value. Add does not refresh that value, so Calculate must follow the last Add.
 */
#include "data/stats/AggregatedStat.h"

#include "data/config/GameConfiguration.h"
#include "data/stats/StatConfiguration.h"

#include <cmath>
#include <stdexcept>

namespace varnok {

void AggregatedStat::Add(const Stat& stat, float multiplier) {
    switch (stat.Type) {
    case StatType::Base:
        _baseValue += stat.Value * multiplier;
        return;
    case StatType::Bonus:
        _bonusValue += stat.Value * multiplier;
        return;
    }
    throw std::out_of_range("stat");
}

void AggregatedStat::Calculate(const StatConfiguration& configuration) {
    const auto [min, max] = configuration.GetMinMaxThresholdOfStat(_statId);
    // Base 40 with bonus 25 gives 40 + 40 x 25 / 100 = 50.
    float v = _baseValue + _baseValue * _bonusValue / 100.0f;
    if (v > max || std::isnan(v)) v = max;
    if (v < min || std::isnan(v)) v = min;
    _finalValue = v;
}

void AggregatedStat::Calculate() { Calculate(GameConfiguration::Current().StatConfiguration()); }

} // namespace varnok
