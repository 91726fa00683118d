#pragma once

#include "battle/skills/SpellBase.h"

#include <string>

namespace varnok {

// The fireball rain: meteors fall at random points of the area while it burns; the damage is
// the spell's own.
class MeteorStrike : public SpellBase {
public:
    std::string _meteorTemplate = "Spells/Meteor";
    float _meteorSpawnInterval = 0.2f;

    void Update() override;

private:
    void SpawnMeteor();
    float _spawnTimer = 0.0f;
};

} // namespace varnok
