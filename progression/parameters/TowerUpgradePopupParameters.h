#pragma once

#include "core/ui/TvkFrameParameterBase.h"

#include <cstdint>

namespace varnok {

// The owned tower card the upgrade popup shows.
class TowerUpgradePopupParameters : public TvkFrameParameterBase {
public:
    explicit TowerUpgradePopupParameters(uint64_t itemInstanceId) : _itemInstanceId(itemInstanceId) {}

    std::string FrameKey() const override { return "TowerUpgradePopup"; }
    uint64_t ItemInstanceId() const { return _itemInstanceId; }

private:
    uint64_t _itemInstanceId;
};

} // namespace varnok
