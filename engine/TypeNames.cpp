/*
 * Turns a type_info into readable text with the C++ ABI's demangler, or gives the raw name when
 * that fails.
 */
#include "engine/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string TypeNames::Full(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
}

std::string TypeNames::Short(const std::type_info& type) {
    std::string full = Full(type);
    auto pos = full.rfind("::");
    // Skips the two colons as well: "engine::Object" becomes "Object".
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

} // namespace engine
