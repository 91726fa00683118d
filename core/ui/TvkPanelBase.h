#pragma once

#include "core/ui/TvkUIFrameBase.h"

#include <string>

namespace varnok {

// A full-screen frame; one is current at a time.
class TvkPanelBase : public TvkUIFrameBase {
public:
    // The frame's key: its class name.
    virtual std::string ContextKey() const = 0;
};

} // namespace varnok
