#pragma once

#include "data/ids/ItemId.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Tweener;
namespace ui {
class Button;
class RectTransform;
class ScrollRect;
} // namespace ui
} // namespace engine

namespace varnok {

class MergePreviewSlotElement;
class MergeSlotElement;
class QuilletTheTeller;
class TowerItemMergeElement;

// Turns three copies of one tower card into one card of the next tier: every owned card in a
// list, three slots to drop copies into, the card the merge will give, and a mascot that says
// what to do. It lies over the inventory tab while shown.
class TowerItemMergeScreen : public engine::Component {
public:
    engine::Event<> AMergeOccured;

    void Show();
    void Close();
    bool IsShown() const;

    void OnTowerItemClicked(uint64_t itemInstanceId);
    void OnMergeButtonClicked();
    void StartPreviewWith(const ItemId& itemId, int level);
    void ClearPreview();

    bool IsSlotEmpty(int slot) const { return !_slotItems[slot].has_value(); }
    // The card in the slot, 0 for none (0 is also a card's id: ask IsSlotEmpty first).
    uint64_t SlotItem(int slot) const;
    const std::array<std::optional<uint64_t>, 3>& SlotItems() const { return _slotItems; }
    bool TryGetEmptyMergeSlot(int& slot) const;
    void ToggleInteractionOfAllElements(bool on);
    const std::vector<engine::Ref<TowerItemMergeElement>>& Elements() const { return _towerItemMergeElements; }
    // The list element of the card; std::invalid_argument when there is none.
    TowerItemMergeElement* GetElementOf(uint64_t itemInstanceId) const;

    static TowerItemMergeScreen* Build(engine::Object* parent);
    std::string TypeName() const override { return "TowerItemMergeScreen"; }

    engine::Ref<QuilletTheTeller> _quilletTheTeller;
    std::array<engine::Ref<MergeSlotElement>, 3> _mergeSlots;
    engine::Ref<MergePreviewSlotElement> _mergePreviewSlotElement;
    engine::Ref<engine::Object> _itemsParent;
    engine::Ref<engine::ui::RectTransform> _secondaryElement;
    engine::Ref<engine::ui::Button> _mergeButton;
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::ui::ScrollRect> _scrollView;

protected:
    void OnDestroy() override { KillSlideTween(); }

private:
    void SwitchToClearState();
    void SwitchToMainItemSelectedState();
    void SwitchToMergeReadyState();
    void ReBuildTowerItems();
    void ClearState();
    void ClearSlots();
    void TryMoveElementToSlot(uint64_t itemInstanceId, int slot, TowerItemMergeElement& element);
    void OnFirstSlotFilled();
    void PlaySecondaryItemMovementTween();
    void RecalculateEligibleItems();
    void MoveElementToInventory(int slot, TowerItemMergeElement* element);
    void CheckIfCanMerge();
    void KillSlideTween();
    void SetMergeButtonInteractable(bool interactable);

    std::vector<engine::Ref<TowerItemMergeElement>> _towerItemMergeElements;
    bool IsInSlot(int slot, uint64_t itemInstanceId) const;

    // An empty slot holds no id: every id, 0 included (the first card of a new save), names a card.
    std::array<std::optional<uint64_t>, 3> _slotItems{};
    std::shared_ptr<engine::Tweener> _secondaryElementMovementTween;
    engine::ScopedConnection _mergeConnection;
    engine::ScopedConnection _backConnection;
};

} // namespace varnok
