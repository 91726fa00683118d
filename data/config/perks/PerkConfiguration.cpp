/*
 * Looks up perks and their display entries, which live in two separate lists joined by PerkId.
 * FindPerk reports a missing perk as null, while the Get methods throw. The column searches use
 * both lists: they walk the perks and ask the display entry for the column.
 */
#include "data/config/perks/PerkConfiguration.h"

#include <stdexcept>

namespace varnok {

const PerkSpecification* PerkConfiguration::FindPerk(const PerkId& perkId) const {
    for (const auto& perk : _perks) {
        if (perk.PerkId == perkId) return &perk;
    }
    return nullptr;
}

const PerkSpecification& PerkConfiguration::GetSpecificationOf(const PerkId& perkId) const {
    if (const auto* perk = FindPerk(perkId)) return *perk;
    throw std::invalid_argument("No entry for PerkId [" + perkId.ToString() + "] in [_perks]");
}

const PerkUISpecification& PerkConfiguration::GetUISpecificationOf(const PerkId& perkId) const {
    for (const auto& ui : _perkUISpecifications) {
        if (ui.PerkId == perkId) return ui;
    }
    throw std::invalid_argument("No entry for PerkId [" + perkId.ToString() + "] in [_perkUISpecifications]");
}

// The order of _perks decides, not that of the display list. A perk visited before the first match
// must have a display entry, or the lookup's invalid_argument leaves this method; runtime_error
// means that no perk is in the column.
const PerkId& PerkConfiguration::GetFirstRightColumnPerk() const {
    for (const auto& perk : _perks) {
        if (GetUISpecificationOf(perk.PerkId).PlaceRightColumn) return perk.PerkId;
    }
    throw std::runtime_error("No right column entry for perk?");
}

const PerkId& PerkConfiguration::GetFirstLeftColumnPerk() const {
    for (const auto& perk : _perks) {
        if (!GetUISpecificationOf(perk.PerkId).PlaceRightColumn) return perk.PerkId;
    }
    throw std::runtime_error("No left column entry for perk?");
}

} // namespace varnok
