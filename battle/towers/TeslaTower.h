#pragma once

#include "battle/towers/TowerBehaviour.h"

namespace varnok {

// A coil with a ball: every shot strikes every enemy in its box with an arc, whatever the aim.
class TeslaTower : public TowerBehaviour {
public:
    // Declared with the tower; the strike hits every enemy of the query all the same.
    static constexpr int _maxHitCount = 10;

    bool IsOnShootAngle() override { return true; }
    void Shoot() override;
};

} // namespace varnok
