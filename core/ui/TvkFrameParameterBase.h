#pragma once

#include <string>

namespace varnok {

// The data a frame is opened with. FrameKey names the frame (its class name).
class TvkFrameParameterBase {
public:
    virtual ~TvkFrameParameterBase() = default;
    virtual std::string FrameKey() const = 0;
};

} // namespace varnok
