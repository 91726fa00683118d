#pragma once

#include <stdexcept>
#include <string>

namespace varnok {

// A lookup miss of the building configuration's fragment table.
class NoDataException : public std::runtime_error {
public:
    NoDataException(const std::string& key, const std::string& collectionName)
        : std::runtime_error("No entry found for " + key + " in " + collectionName) {}
};

} // namespace varnok
