#pragma once

#include "core/gamesystem/GameSystemBase.h"
#include "data/ids/SkillId.h"

#include <vector>

namespace varnok {

// One cooldown per skill; they count down only while a wave is going on, so every skill
// starts the battle on its full cooldown of wave time.
class SkillManager : public GameSystemBase<SkillManager> {
public:
    struct SkillCooldown {
        varnok::SkillId SkillId;
        float RemainingTimeToUse = 0.0f; // may go below 0
        float CooldownInSeconds = 0.0f;
    };

    // std::invalid_argument "Unknown SkillId: [id]" for a skill without a cooldown.
    SkillCooldown& GetCooldown(const SkillId& skillId);
    bool CanUseSkill(const SkillId& skillId) { return GetCooldown(skillId).RemainingTimeToUse <= 0.0f; }
    // 0 right after use, 1 when ready.
    float GetSkillLoadPercentage(const SkillId& skillId);
    void OnSkillUsed(const SkillId& skillId);

    const std::vector<SkillCooldown>& Cooldowns() const { return _skillCooldowns; }

    void OnUpdate() override;

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    std::vector<SkillCooldown> _skillCooldowns;
};

} // namespace varnok
