#pragma once

#include "data/config/items/ItemTier.h"
#include "data/stats/Stat.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace varnok {

// The bonuses one tier of a tower brings, in the tier's colour, locked while the card is of a
// lower tier.
class TierSkillDescriptionElement : public engine::Component {
public:
    void SetView(ItemTier tier, bool locked, const std::vector<Stat>& bonusStats);

    static TierSkillDescriptionElement* Build(engine::Object* parent);
    std::string TypeName() const override { return "TierSkillDescriptionElement"; }

    std::vector<engine::Ref<engine::ui::Image>> _lockedImages;
    engine::Ref<engine::ui::Image> _unlockedImage;
    engine::Ref<engine::ui::Text> _descriptionText;
};

} // namespace varnok
