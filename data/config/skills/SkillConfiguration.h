/*
 * Holds the skill list and offers it whole, as a copy of one skill, or as one skill's template.
 */
#pragma once

#include "data/config/ConfigurationAsset.h"
#include "data/config/skills/SkillSpecification.h"

#include <vector>

namespace varnok {

class SkillConfiguration : public ConfigurationAsset {
public:
    SkillConfiguration() : ConfigurationAsset("SkillConfiguration") {}

    std::vector<SkillSpecification> _skillSpecifications;

    const std::vector<SkillSpecification>& AllSkills() const { return _skillSpecifications; }
    // Returned by value, so a caller can adjust its copy without changing the configured skill.
    SkillSpecification GetSpecificationOf(const SkillId& skillId) const;
    const std::string& GetTemplateOf(const SkillId& skillId) const;

private:
    const SkillSpecification& SkillOf(const SkillId& skillId) const;
};

} // namespace varnok
