#include "core/logger/ComponentExtensions.h"

#include "core/logger/TvkLogger.h"
#include "engine/Component.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fmt/format.h>
#include <memory>
#include <typeinfo>

namespace varnok {

std::string ComponentExtensions::FullTypeName(const engine::Component& component) {
    int status = 0;
    const char* mangled = typeid(component).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : mangled;
    std::string out;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += full[i];
        }
    }
    return out;
}

void ComponentExtensions::TvkLog(const engine::Component& c, const std::string& message) {
    TvkLogger::Log(fmt::format("[{0}]: {1}", FullTypeName(c), message));
}
void ComponentExtensions::TvkLogError(const engine::Component& c, const std::string& message) {
    TvkLogger::LogError(fmt::format("[{0}]: {1}", FullTypeName(c), message));
}
void ComponentExtensions::TvkLogWarning(const engine::Component& c, const std::string& message) {
    TvkLogger::LogWarning(fmt::format("[{0}]: {1}", FullTypeName(c), message));
}
void ComponentExtensions::TvkLogSuccess(const engine::Component& c, const std::string& message) {
    TvkLogger::LogSuccess(fmt::format("[{0}]: {1}", FullTypeName(c), message));
}

} // namespace varnok
