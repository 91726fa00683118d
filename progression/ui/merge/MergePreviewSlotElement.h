/*
 * Declares the slot that shows a merge result by item id and level, with no inventory instance
 * behind it.
 */
#pragma once

#include "data/ids/ItemId.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/ui/merge/MergeSlotElement.h"

namespace varnok {

class TowerItemMergeElement;

// Where the card that the merge will give is shown before it exists.
class MergePreviewSlotElement : public engine::Component {
public:
    void SetItemId(const ItemId& itemId, int level);
    void ClearSlot();
    // The component passes itself as the tween's target, marking whose animation it is.
    void ToggleFillFrameAnimation(bool isEnabled) { _frame.Toggle(_shinyFrame.Get(), isEnabled, this); }

    static MergePreviewSlotElement* Build(engine::Object* parent);
    std::string TypeName() const override { return "MergePreviewSlotElement"; }

    engine::Ref<engine::ui::Image> _shinyFrame;
    engine::Ref<TowerItemMergeElement> _towerItemMergePreviewElement;

protected:
    // The pulse loops without end, so it is stopped here before the slot goes.
    void OnDestroy() override { _frame.Kill(); }

private:
    MergeSlotFrame _frame;
};

} // namespace varnok
