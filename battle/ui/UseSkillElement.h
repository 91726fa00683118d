#pragma once

#include "data/ids/SkillId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

namespace varnok {

// One skill's button: the skill's icon under a grey veil that empties as the skill loads;
// pressable once the skill is (all but) ready.
class UseSkillElement : public engine::Component {
public:
    static constexpr float ReadyShare = 0.99f;
    static constexpr float ButtonSize = 84.0f;

    engine::Ref<engine::ui::Image> _selfImage;
    engine::Ref<engine::ui::Image> _fillImage;
    engine::Ref<engine::ui::Button> _selfButton;

    void Activate(const SkillId& skillId, std::function<void(const SkillId&)> callback);
    void DeActivate();
    bool Activated() const { return _activated; }
    const SkillId& Skill() const { return _skillId; }
    void Update() override;

    std::string TypeName() const override { return "UseSkillElement"; }
    static UseSkillElement* Build(engine::Object* parent, const std::string& name);

private:
    SkillId _skillId;
    bool _activated = false;
    engine::ScopedConnection _click;
};

} // namespace varnok
