#pragma once

#include "battle/skills/SpellBase.h"

#include <string>

namespace varnok {

// The lightning rain: a strike flashes on every enemy each damage step hits.
class LightningStrike : public SpellBase {
public:
    std::string _strikeEffectTemplate = "Spells/LightningStrikeEffect";

protected:
    void OnAnEnemyHit(EnemyBaseBehaviour* enemy) override;
};

} // namespace varnok
