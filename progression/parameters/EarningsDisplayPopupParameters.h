#pragma once

#include "core/ui/TvkFrameParameterBase.h"
#include "data/inventory/ItemAndCount.h"
#include "data/resource/ResourceContainer.h"

#include <memory>
#include <vector>

namespace varnok {

// What a purchase or a claim has just earned, for the earnings popup. The container and the
// list stay the opener's: the popup only reads them.
class EarningsDisplayPopupParameters : public TvkFrameParameterBase {
public:
    // Null stands for nothing earned of that kind.
    EarningsDisplayPopupParameters(std::shared_ptr<const ResourceContainer> earnedResources,
                                   std::shared_ptr<const std::vector<ItemAndCount>> earnedItems);

    std::string FrameKey() const override { return "EarningsDisplayPopup"; }
    const ResourceContainer& EarnedResources() const;
    const std::vector<ItemAndCount>& EarnedItems() const;

private:
    std::shared_ptr<const ResourceContainer> _earnedResources;
    std::shared_ptr<const std::vector<ItemAndCount>> _earnedItems;
};

} // namespace varnok
