/*
 * Looks up the enemy layer's index and mask by name on the first query and keeps both, so later
 * queries skip the lookup.
 */
#include "battle/combat/LayerConstants.h"

#include "engine/physics/LayerMask.h"

namespace varnok {

void LayerConstants::Initialize() {
    _enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    _enemyLayerMask = engine::LayerMask::GetMask("Enemy");
}

int LayerConstants::EnemyLayerMask() {
    if (_enemyLayer == -2) Initialize();
    return _enemyLayerMask;
}

int LayerConstants::EnemyLayer() {
    if (_enemyLayer == -2) Initialize();
    return _enemyLayer;
}

} // namespace varnok
