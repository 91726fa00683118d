/*
 * Keeps the one installed set of battle answers and supplies the base answers that reach into
 * other battle types. Current falls back to a plain CombatLinks while none is installed, so
 * callers need no null check.
 */
#include "battle/combat/CombatLinks.h"

#include "battle/base/BaseBuildingBehaviour.h"
#include "battle/ui/EnemyHealthBar.h"
#include "battle/ui/FloatingUiObjectsController.h"
#include "engine/render/Camera.h"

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

// Only the pointer is kept: the installer owns the object and must install another or null before
// destroying it.
void CombatLinks::Install(CombatLinks* links) { _installed = links; }

BaseBuildingBehaviour* CombatLinks::BaseBuilding() const { return BaseBuildingBehaviour::Standing(); }

RuntimeTowerData CombatLinks::GetRuntimeTowerDataOf(const BuildingId& id) const {
    throw std::invalid_argument(id.ToString() + " is not selected for this level!");
}

IEnemyHealthBar* CombatLinks::GetEnemyHealthBar() { return EnemyHealthBar::Get(); }

// A bar of another class casts to null, and that null is what Release receives.
void CombatLinks::ReleaseEnemyHealthBar(IEnemyHealthBar* bar) { EnemyHealthBar::Release(dynamic_cast<EnemyHealthBar*>(bar)); }

void CombatLinks::SpawnFriendlyTookDamageText(const glm::vec3& worldPosition, const std::string& text) {
    FloatingUiObjectsController* floating = FloatingUiObjectsController::Instance();
    engine::Camera* camera = engine::Camera::Main();
    if (!floating || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
    // Depth at or below 0 means the point is not in front of the camera, so no text appears.
    if (screen.z <= 0.0f) return;
    floating->FloatingTextSpawnController().SpawnFloatingTextAtPositionAndMove(
        {screen.x, screen.y, 0.0f}, text, FloatingTextSpawnController::FriendlyDamageColor, FloatingTextSpawnController::DamageFontSize,
        FloatingTextSpawnController::DefaultDuration);
}

float CombatLinks::GetDistanceToBaseBuilding(const glm::vec3& position) const {
    // Asks the virtual method, so an override of BaseBuilding also changes the distance.
    BaseBuildingBehaviour* base = BaseBuilding();
    if (!base) return 0.0f;
    glm::vec3 d = base->transform().Position() - position;
    // Height is ignored: offsets of 3, 5 and 4 give a distance of 5, not about 7.07.
    d.y = 0.0f;
    return glm::length(d);
}

} // namespace varnok
