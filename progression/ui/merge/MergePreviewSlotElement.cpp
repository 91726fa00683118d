/*
 * Shows or hides one reusable card inside a slot. Build creates the card hidden; SetItemId changes
 * its content and reveals it, and ClearSlot hides it again without destroying it.
 */
#include "progression/ui/merge/MergePreviewSlotElement.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/ui/merge/TowerItemMergeElement.h"

namespace varnok {

void MergePreviewSlotElement::SetItemId(const ItemId& itemId, int level) {
    TowerItemMergeElement* preview = _towerItemMergePreviewElement.Get();
    if (preview) {
        // The preview stands for no inventory item, so it must not answer presses.
        preview->SetStatusToNotInteractable();
        preview->SetPreview(itemId, level);
    }
    ToggleFillFrameAnimation(true);
    // Activated after its content is set, so the card does not appear with the previous item's
    // picture.
    if (preview) preview->gameObject()->SetActive(true);
}

void MergePreviewSlotElement::ClearSlot() {
    ToggleFillFrameAnimation(false);
    if (TowerItemMergeElement* preview = _towerItemMergePreviewElement.Get()) preview->gameObject()->SetActive(false);
}

MergePreviewSlotElement* MergePreviewSlotElement::Build(engine::Object* parent) {
    // The slot's look, with a card of its own for the preview.
    engine::ui::Image* shiny = nullptr;
    // The call also fills shiny with the frame image, which the component needs for its pulse.
    engine::Object* root = BuildMergeSlotLook(parent, "MergePreviewSlot", shiny)->gameObject();
    auto* slot = root->AddComponent<MergePreviewSlotElement>();
    slot->_shinyFrame.Reset(shiny);
    TowerItemMergeElement* preview = TowerItemMergeElement::Build(root);
    engine::ui::RectTransform* rt = preview->RectTransform();
    // Both anchors at the centre keep the card's own size and hold it in the middle of the slot.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    preview->SetStatusToNotInteractable();
    preview->gameObject()->SetActive(false);
    slot->_towerItemMergePreviewElement.Reset(preview);
    return slot;
}

} // namespace varnok
