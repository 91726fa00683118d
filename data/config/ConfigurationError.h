#pragma once

#include "engine/Resources.h"

namespace varnok {

// A configuration file that cannot be used: unreadable, malformed, or holding a value the game
// cannot play with. The message names the file and the field.
class ConfigurationError : public engine::ResourceError {
public:
    using engine::ResourceError::ResourceError;
};

} // namespace varnok
