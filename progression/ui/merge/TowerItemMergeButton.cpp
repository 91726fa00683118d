/*
 * Creates the Merge button and passes its clicks to an action given by the owner. Build sets the
 * button reference that Initialize subscribes to, so Build comes first.
 */
#include "progression/ui/merge/TowerItemMergeButton.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "progression/ui/MenuLook.h"

namespace varnok {

void TowerItemMergeButton::Initialize(std::function<void()> onClickAction) {
    // One member holds the connection, so a later Initialize replaces the earlier action instead
    // of adding a second.
    if (engine::ui::Button* b = _self.Get()) _clickConnection = b->Clicked.Subscribe(std::move(onClickAction));
}

TowerItemMergeButton* TowerItemMergeButton::Build(engine::Object* parent) {
    engine::ui::Button* button =
        MenuLook::ColorButton(parent, "TowerItemMergeButton", "Merge", {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 60.0f}, MenuLook::AccentColor(), 24.0f);
    auto* merge = button->gameObject()->AddComponent<TowerItemMergeButton>();
    merge->_self.Reset(button);
    return merge;
}

} // namespace varnok
