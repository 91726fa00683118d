/*
 * Puts a component's type name in front of a message and passes it to the TvkLogger method of the
 * same severity.
 */
#include "core/logger/ComponentExtensions.h"

#include "core/logger/TvkLogger.h"
#include "engine/Component.h"
#include "engine/TypeNames.h"

#include <fmt/format.h>
#include <typeinfo>

namespace varnok {

std::string ComponentExtensions::FullTypeName(const engine::Component& component) {
    // typeid on a reference to a polymorphic object gives the run-time class, so a call made
    // through a base reference still names the derived component.
    std::string full = engine::TypeNames::Full(typeid(component));
    std::string out;
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Turns varnok::ShopManager into varnok.ShopManager. The bound is checked before looking
        // ahead, and a single colon is copied unchanged.
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            out += '.';
            // Steps over the second colon, which would otherwise be copied.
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
