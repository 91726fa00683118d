#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace varnok {

// One currency the player earns while away: its icon and "{0}/H".
class IdleEarningInfoElement : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _text;

    void Initialize(const std::string& icon, int earningPerHour);

    std::string TypeName() const override { return "IdleEarningInfoElement"; }
    static IdleEarningInfoElement* Build(engine::Object* parent);
};

} // namespace varnok
