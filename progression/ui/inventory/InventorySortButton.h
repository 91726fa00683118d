#pragma once

#include "data/playerdata/InventorySortOption.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <functional>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace varnok {

// Switches the reserve between its two orders and keeps the choice in the save.
class InventorySortButton : public engine::Component {
public:
    // A saved value that is no known order reads as ByLevel.
    void Initialize(std::function<void()> onClickCallback);
    void RefreshText();
    void OnClicked();
    void ChangeOption();
    InventorySortOption CurrentOption() const { return _currentOption; }

    static InventorySortButton* Build(engine::Object* parent);
    std::string TypeName() const override { return "InventorySortButton"; }

    engine::Ref<engine::ui::Button> _self;
    engine::Ref<engine::ui::Text> _currentOptionText;

private:
    InventorySortOption _currentOption = InventorySortOption::ByLevel;
    std::function<void()> _onClickCallback;
    engine::ScopedConnection _clickConnection;
};

} // namespace varnok
