#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable names of C++ types, for logs and keys.
class TypeNames {
public:
    // With namespaces, as "varnok::ShopManager".
    static std::string Full(const std::type_info& type);
    // The part after the last "::", as "ShopManager".
    static std::string Short(const std::type_info& type);
};

} // namespace engine
