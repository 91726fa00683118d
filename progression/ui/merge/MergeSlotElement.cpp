/*
 * Builds the merge slots' look, seats a card in a slot and runs the frame's pulse. A card is first
 * assigned with SetElement; OnSelectedElementPlaced then takes it as a child and lights the frame.
 * ClearSlot goes through the same method with no card, which turns the frame off.
 */
#include "progression/ui/merge/MergeSlotElement.h"

#include "engine/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Widgets.h"
#include "progression/ui/MenuLook.h"
#include "progression/ui/merge/MergeLayout.h"
#include "progression/ui/merge/TowerItemMergeElement.h"

namespace varnok {

// Resetting the pointer makes a repeated call do nothing, so Toggle, OnDestroy and the destructor
// can all use it.
void MergeSlotFrame::Kill() {
    if (_frameAnimationTween) _frameAnimationTween->Kill();
    _frameAnimationTween.reset();
}

void MergeSlotFrame::Toggle(engine::ui::Image* frame, bool isEnabled, const void* owner) {
    // The running fade is stopped before the alpha is written, or it would overwrite the new
    // value.
    Kill();
    if (!frame) return;
    glm::vec4 c = frame->Color();
    c.a = isEnabled ? 1.0f : 0.0f;
    frame->SetColor(c);
    if (!isEnabled) return;
    _frameAnimationTween = engine::ui::UITweens::Fade(*frame, MergeLayout::FrameLowAlpha, MergeLayout::FrameFadeDuration);
    // Endless back and forth: alpha goes from 1 to 0.2 in one second and back in the next, so a
    // full pulse takes two.
    _frameAnimationTween->SetLoops(-1, engine::LoopType::Yoyo).SetTarget(owner);
}

void MergeSlotElement::OnSelectedElementPlaced() {
    if (TowerItemMergeElement* element = _selectedElement.Get()) {
        engine::ui::RectTransform* rt = element->RectTransform();
        // The card's local values are kept on the move to the new parent, then replaced below:
        // centred anchors and pivot with a zero offset put it in the middle wherever it came from.
        rt->transform().SetParent(&transform(), false);
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0.0f, 0.0f});
    }
    ToggleFillFrameAnimation(static_cast<bool>(_selectedElement));
}

// The slot just lets go of its card: the card is not destroyed, hidden or given another parent
// here, so the caller has to move it on.
void MergeSlotElement::ClearSlot() {
    if (engine::ui::Image* frame = _shinyFrame.Get()) {
        glm::vec4 c = frame->Color();
        c.a = 0.0f;
        frame->SetColor(c);
    }
    // Emptied before the call, so the placing branch is skipped and the frame is switched off.
    _selectedElement.Reset();
    OnSelectedElementPlaced();
}

void MergeSlotElement::ToggleFillFrameAnimation(bool isEnabled) { _frame.Toggle(_shinyFrame.Get(), isEnabled, this); }

engine::ui::Image* BuildMergeSlotLook(engine::Object* parent, const std::string& name, engine::ui::Image*& shinyFrame) {
    engine::ui::Image* slot = engine::ui::Widgets::CreatePanel(parent, name, engine::ui::Rgb(0x0E1322, 0.7f), MenuLook::SmallRadius);
    slot->rectTransform()->SetSizeDelta(MergeLayout::SlotSize);
    slot->SetOutline(engine::ui::Rgb(0xFFFFFF, 0.14f), 2.0f);
    slot->SetRaycastTarget(false);
    // Starts fully transparent; Toggle changes the alpha and keeps the colour.
    shinyFrame = engine::ui::Widgets::CreatePanel(slot->gameObject(), "ShinyFrame", engine::ui::Rgb(0xFFD54A, 0.0f), MenuLook::SmallRadius + 6.0f);
    // Negative insets take the frame 7 units past the slot on each side, 118 by 148 around 104 by
    // 134.
    shinyFrame->rectTransform()->Stretch(-7.0f, -7.0f, -7.0f, -7.0f);
    shinyFrame->SetRaycastTarget(false);
    return slot;
}

MergeSlotElement* MergeSlotElement::Build(engine::Object* parent, const std::string& name) {
    engine::ui::Image* shiny = nullptr;
    engine::ui::Image* slot = BuildMergeSlotLook(parent, name, shiny);
    auto* element = slot->gameObject()->AddComponent<MergeSlotElement>();
    element->_shinyFrame.Reset(shiny);
    return element;
}

} // namespace varnok
