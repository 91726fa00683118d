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

    // Throws engine::ResourceError naming the file and the field.
    static InAppPurchaseConfiguration FromJson(const nlohmann::ordered_json& json, const std::string& source);
    static InAppPurchaseConfiguration Load();
};

} // namespace varnok
