/*
 * Keeps one countdown per configured skill. OnInitialize fills the list with full cooldowns,
 * OnUpdate lowers them during a wave and OnSkillUsed sets one back to full. Lookups go through
 * GetCooldown, a linear search that throws for an unknown id.
 */
#include "battle/skills/SkillManager.h"

#include "battle/combat/CombatLinks.h"
#include "core/gamesystem/GameSystemTemplate.h"
#include "data/config/GameConfiguration.h"
#include "data/config/skills/SkillConfiguration.h"
#include "engine/Time.h"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {
const GameSystemTemplate<SkillManager> registration("SkillManager");
} // namespace

void SkillManager::OnInitialize() {
    _skillCooldowns.clear();
    GameConfiguration* configuration = GameConfiguration::Instance();
    // Without a configuration the list stays empty, so GetCooldown throws for every id.
    if (!configuration) return;
    for (const SkillSpecification& skill : configuration->SkillConfiguration().AllSkills())
        _skillCooldowns.push_back({skill.SkillId, skill.CooldownInSeconds, skill.CooldownInSeconds});
}

void SkillManager::OnUpdate() {
    if (!CombatLinks::Current().WaveGoingOn()) return;
    const float dt = engine::Time::DeltaTime();
    // Nothing stops the value at 0, so readiness is tested with <= 0 and the load percentage
    // clamps it.
    for (SkillCooldown& cooldown : _skillCooldowns) cooldown.RemainingTimeToUse -= dt;
}

SkillManager::SkillCooldown& SkillManager::GetCooldown(const SkillId& skillId) {
    for (SkillCooldown& cooldown : _skillCooldowns) {
        if (cooldown.SkillId == skillId) return cooldown;
    }
    throw std::invalid_argument("Unknown SkillId: [" + skillId.ToString() + "]");
}

float SkillManager::GetSkillLoadPercentage(const SkillId& skillId) {
    const SkillCooldown& cooldown = GetCooldown(skillId);
    // The data check keeps cooldowns above 0; a zero one reads as ready rather than NaN.
    if (!(cooldown.CooldownInSeconds > 0.0f)) return 1.0f;
    // With a cooldown of 20 and 5 seconds remaining this is 1 - 5 / 20 = 0.75. A remaining time of
    // -3 is clamped to 0 and gives 1.
    return 1.0f - std::clamp(cooldown.RemainingTimeToUse, 0.0f, 9999999.0f) / cooldown.CooldownInSeconds;
}

void SkillManager::OnSkillUsed(const SkillId& skillId) {
    SkillCooldown& cooldown = GetCooldown(skillId);
    cooldown.RemainingTimeToUse = cooldown.CooldownInSeconds;
}

} // namespace varnok
