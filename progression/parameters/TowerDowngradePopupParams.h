#pragma once

#include "core/ui/TvkFrameParameterBase.h"

#include <cstdint>
#include <functional>

namespace varnok {

// The tower card to downgrade and what the accept button does afterwards. Both can be changed
// after the record is made.
class TowerDowngradePopupParams : public TvkFrameParameterBase {
public:
    TowerDowngradePopupParams(uint64_t currentTowerInstanceId, std::function<void()> acceptButtonAction)
        : _currentTowerInstanceId(currentTowerInstanceId), _acceptButtonAction(std::move(acceptButtonAction)) {}

    std::string FrameKey() const override { return "TowerDowngradePopup"; }
    uint64_t CurrentTowerInstanceId() const { return _currentTowerInstanceId; }
    void SetCurrentTowerInstanceId(uint64_t id) { _currentTowerInstanceId = id; }
    const std::function<void()>& AcceptButtonAction() const { return _acceptButtonAction; }
    void SetAcceptButtonAction(std::function<void()> action) { _acceptButtonAction = std::move(action); }

private:
    uint64_t _currentTowerInstanceId;
    std::function<void()> _acceptButtonAction;
};

} // namespace varnok
