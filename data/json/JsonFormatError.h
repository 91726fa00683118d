#pragma once

#include <stdexcept>
#include <string>

namespace varnok {

// A JSON text that does not have the form a record expects: the wrong kind of value for a
// member, a list of the wrong length. The message names the member.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace varnok
