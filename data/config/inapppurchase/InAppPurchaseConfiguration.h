#pragma once

#include "data/config/inapppurchase/ProductsDictionary.h"

#include <nlohmann/json.hpp>
#include <string>

namespace varnok {

// The store products the game sells, with their kind and whether they remove the ads.
class InAppPurchaseConfiguration {
public:
    static constexpr const char* ResourceName = "Configurations/InAppPurchaseConfiguration";

    ProductsDictionary DefinedProducts;

    // Throws engine::ResourceError naming the source and the member.
    static InAppPurchaseConfiguration FromJson(const nlohmann::json& json, const std::string& source);
    static InAppPurchaseConfiguration Load();
};

} // namespace varnok
