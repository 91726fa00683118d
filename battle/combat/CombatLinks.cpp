#include "battle/combat/CombatLinks.h"

#include "battle/base/BaseBuildingBehaviour.h"

#include <stdexcept>

namespace varnok {

namespace {
CombatLinks& Neutral() {
    static CombatLinks links;
    return links;
}
CombatLinks* _installed = nullptr;
} // namespace

CombatLinks& CombatLinks::Current() { return _installed ? *_installed : Neutral(); }

void CombatLinks::Install(CombatLinks* links) { _installed = links; }

BaseBuildingBehaviour* CombatLinks::BaseBuilding() const { return BaseBuildingBehaviour::Standing(); }

RuntimeTowerData CombatLinks::GetRuntimeTowerDataOf(const BuildingId& id) const {
    throw std::invalid_argument(id.ToString() + " is not selected for this level!");
}

float CombatLinks::GetDistanceToBaseBuilding(const glm::vec3& position) const {
    BaseBuildingBehaviour* base = BaseBuilding();
    if (!base) return 0.0f;
    glm::vec3 d = base->transform().Position() - position;
    d.y = 0.0f;
    return glm::length(d);
}

} // namespace varnok
