#pragma once

#include "data/ids/SkillId.h"

#include <string>

namespace varnok {

// An area spell: its damage spread over its duration in steps, its radius and cooldown.
struct SkillSpecification {
    varnok::SkillId SkillId;
    int TotalDamage = 0;
    float DamageStep = 0.0f;
    float Duration = 0.0f;
    float Range = 0.0f;
    float CooldownInSeconds = 0.0f;
    std::string Icon;
    std::string IconGray;
    std::string Template;
};

} // namespace varnok
