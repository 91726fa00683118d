#pragma once

#include "core/ui/TvkUIFrameBase.h"

#include <string>

namespace varnok {

// A frame that stacks above the panel, over a click-blocking background.
class TvkPopupBase : public TvkUIFrameBase {
public:
    virtual std::string ContextKey() const = 0;

    // A touch on the background closes this popup.
    bool UseBackgroundClose() const { return _useBackgroundClose; }
    void SetUseBackgroundClose(bool v) { _useBackgroundClose = v; }
    // While another popup shows, a request for this one waits in the popup queue; off, it
    // opens at once on top.
    bool UsePopupQueue() const { return _usePopupQueue; }
    void SetUsePopupQueue(bool v) { _usePopupQueue = v; }

protected:
    bool _useBackgroundClose = true;
    bool _usePopupQueue = true;
};

} // namespace varnok
