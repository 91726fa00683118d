#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace engine {
class Object;
namespace ui {
class Text;
}
} // namespace engine

namespace varnok {

// The game-speed toggle: a press moves to the next speed and shows it, "x1.0", "x1.5", "x2.0".
class GameSpeedChangeButton : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::ui::Text> _speedText;

    // "x{0:0.0#}": one decimal at least, two at most, with a point whatever the locale.
    static std::string FormatSpeed(float speed);
    void UpdateView();
    void OnLevelPanelOpened() { UpdateView(); }
    void OnPointerDown(engine::ui::PointerEventData& data) override;

    std::string TypeName() const override { return "GameSpeedChangeButton"; }
    static GameSpeedChangeButton* Build(engine::Object* parent);
};

} // namespace varnok
