/*
 * Builds two constant skill ids, their table and the function returning their texts from a single
 * list.
 */
#pragma once

#include "data/ids/NamedIdValues.h"
#include "data/ids/StringId.h"

#include <string>
#include <vector>

#define VARNOK_SKILL_IDS(X, T)                                                                                 \
    X(T, RainLightningStrikesOnArea, "RainLightningStrikesOnArea")                                             \
    X(T, RainFireballOnArea, "RainFireballOnArea")

namespace varnok {

// Passing SkillId to its own base gives it a base class separate from that of the other id types.
class SkillId : public StringId<SkillId> {
public:
    using StringId::StringId;
    using ValueEqualityComparer = StringIdComparer<SkillId>;
    static constexpr ValueEqualityComparer ValueComparer{};
    VARNOK_ID_NAMED_VALUES(SkillId, VARNOK_SKILL_IDS, GetAllSkillIds)
};

VARNOK_ID_DEFINITIONS(SkillId, VARNOK_SKILL_IDS, GetAllSkillIds)

} // namespace varnok
