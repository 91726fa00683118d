/*
 * Declares a button component that knows nothing of the merge screen itself: the owner supplies
 * what a click does.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>

namespace engine::ui {
class Button;
}

namespace varnok {

// The inventory tab's way into the merge screen.
class TowerItemMergeButton : public engine::Component {
public:
    void Initialize(std::function<void()> onClickAction);

    static TowerItemMergeButton* Build(engine::Object* parent);
    std::string TypeName() const override { return "TowerItemMergeButton"; }

    engine::Ref<engine::ui::Button> _self;

private:
    // Scoped, so the subscription ends with this component.
    engine::ScopedConnection _clickConnection;
};

} // namespace varnok
