#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace varnok {

// The member name of an enumeration value from its table of names, or its number when the
// table does not hold it.
template <class E, size_t N>
std::string EnumName(const std::array<std::pair<const char*, E>, N>& names, E value) {
    for (const auto& [name, v] : names) {
        if (v == value) return name;
    }
    return std::to_string(static_cast<long long>(value));
}

} // namespace varnok
