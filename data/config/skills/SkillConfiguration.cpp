/*
 * Finds skills by id through one shared search, SkillOf, which throws invalid_argument for an
 * unknown id.
 */
#include "data/config/skills/SkillConfiguration.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varnok {

const SkillSpecification& SkillConfiguration::SkillOf(const SkillId& skillId) const {
    for (const auto& skill : _skillSpecifications) {
        if (skill.SkillId == skillId) return skill;
    }
    throw std::invalid_argument(fmt::format("No entry for SkillId [{0}] in [{1}]", skillId.ToString(), "_skillSpecifications"));
}

SkillSpecification SkillConfiguration::GetSpecificationOf(const SkillId& skillId) const { return SkillOf(skillId); }

// Goes through SkillOf and not GetSpecificationOf, whose temporary copy would leave the returned
// reference dangling.
const std::string& SkillConfiguration::GetTemplateOf(const SkillId& skillId) const { return SkillOf(skillId).Template; }

} // namespace varnok
