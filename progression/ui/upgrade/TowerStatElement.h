#pragma once

#include "data/stats/Stat.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace varnok {

// One stat of the upgrade popup: its icon, its value, and in green what the next level adds.
class TowerStatElement : public engine::Component {
public:
    void SetView(const Stat& stat, float nextLevelIncrease);

    static TowerStatElement* Build(engine::Object* parent);
    std::string TypeName() const override { return "TowerStatElement"; }

    engine::Ref<engine::ui::Image> _statImage;
    engine::Ref<engine::ui::Text> _statValueText;
};

} // namespace varnok
