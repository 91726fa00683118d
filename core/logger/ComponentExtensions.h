#pragma once

#include <string>

namespace engine {
class Component;
}

namespace varnok {

// Logging from a component: the message is prefixed with the component's full type name,
// as "[varnok.ShopManager]: message".
class ComponentExtensions {
public:
    static void TvkLog(const engine::Component& component, const std::string& message);
    static void TvkLogError(const engine::Component& component, const std::string& message);
    static void TvkLogWarning(const engine::Component& component, const std::string& message);
    static void TvkLogSuccess(const engine::Component& component, const std::string& message);
    // Namespace, a point and the class name.
    static std::string FullTypeName(const engine::Component& component);
};

} // namespace varnok
