/*
 * Keeps one set of fragment tiles in step with the inventory by refilling it whole, when the tab
 * opens or a refresh is asked for.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/ui/widgets/ItemIndicatorSet.h"

namespace varnok {

// The owned tower fragments and their amounts, one tile each, in inventory order.
class BlueprintsInventoryDisplayManager : public engine::Component {
public:
    // Fills without clearing, so it is meant for a set that is still empty; later calls go through
    // UpdateIndicators.
    void Initialize() { PopulateInventory(); }
    void OnTabOpened() { UpdateIndicators(); }
    void RefreshManager() { UpdateIndicators(); }
    void UpdateIndicators();

    const ItemIndicatorSet& BlueprintIndicators() const { return _blueprintInventoryDisplayElements; }
    std::string TypeName() const override { return "BlueprintsInventoryDisplayManager"; }

    // Read at each fill, so it has to be set before Initialize.
    engine::Ref<engine::Object> _blueprintsContentParent;
    float _indicatorSize = 100.0f;

private:
    void PopulateInventory();
    void ClearIndicators() { _blueprintInventoryDisplayElements.Clear(); }

    ItemIndicatorSet _blueprintInventoryDisplayElements;
};

} // namespace varnok
