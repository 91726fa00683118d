#pragma once

#include "core/ui/TvkFrameParameterBase.h"

#include <functional>

namespace varnok {

// The revive offer: the popup answers through the callback, true when the rewarded
// advertisement was watched.
class RevivePopupParams : public TvkFrameParameterBase {
public:
    explicit RevivePopupParams(std::function<void(bool)> resultCallback) : ResultCallback(std::move(resultCallback)) {}
    std::string FrameKey() const override { return "RevivePopup"; }

    std::function<void(bool)> ResultCallback;
};

} // namespace varnok
