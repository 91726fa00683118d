#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/perks/PerkSpecification.h"

#include <vector>

namespace varnok {

class PerkConfiguration : public ConfigurationAsset {
public:
    PerkConfiguration() : ConfigurationAsset("PerkConfiguration") {}

    std::vector<PerkSpecification> _perks;
    std::vector<PerkUISpecification> _perkUISpecifications;

    const std::vector<PerkSpecification>& Perks() const { return _perks; }
    const PerkSpecification& GetSpecificationOf(const PerkId& perkId) const;
    const PerkSpecification* FindPerk(const PerkId& perkId) const;
    const PerkUISpecification& GetUISpecificationOf(const PerkId& perkId) const;
    // The first perk, in perk order, shown in that column of the perk tab.
    const PerkId& GetFirstRightColumnPerk() const;
    const PerkId& GetFirstLeftColumnPerk() const;
};

} // namespace varnok
