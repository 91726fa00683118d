#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Tweener;
namespace ui {
class Image;
}
} // namespace engine

namespace varnok {

class TowerItemMergeElement;

// A slot's look: a dim place with a shiny frame around it (returned in shinyFrame).
engine::ui::Image* BuildMergeSlotLook(engine::Object* parent, const std::string& name, engine::ui::Image*& shinyFrame);

// The shiny frame of a merge slot, pulsing while the slot holds a card.
class MergeSlotFrame {
public:
    void Toggle(engine::ui::Image* frame, bool isEnabled, const void* owner);
    void Kill();
    ~MergeSlotFrame() { Kill(); }

private:
    std::shared_ptr<engine::Tweener> _frameAnimationTween;
};

// One of the three places a card goes to be merged.
class MergeSlotElement : public engine::Component {
public:
    void SetElement(TowerItemMergeElement* element) { _selectedElement.Reset(element); }
    // The card that arrived becomes the slot's, centred in it.
    void OnSelectedElementPlaced();
    void ClearSlot();
    void ToggleFillFrameAnimation(bool isEnabled);

    TowerItemMergeElement* SelectedElement() const { return _selectedElement.Get(); }
    int Slot() const { return _slot; }
    void SetSlot(int slot) { _slot = slot; }

    static MergeSlotElement* Build(engine::Object* parent, const std::string& name);
    std::string TypeName() const override { return "MergeSlotElement"; }

    engine::Ref<engine::ui::Image> _shinyFrame;

protected:
    void OnDestroy() override { _frame.Kill(); }

private:
    engine::Ref<TowerItemMergeElement> _selectedElement;
    int _slot = 0;
    MergeSlotFrame _frame;
};

} // namespace varnok
