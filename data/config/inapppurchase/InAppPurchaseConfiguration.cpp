#include "data/config/inapppurchase/InAppPurchaseConfiguration.h"

#include "engine/Resources.h"
#include "platform/JsonFields.h"

namespace varnok {

InAppPurchaseConfiguration InAppPurchaseConfiguration::FromJson(const nlohmann::json& json, const std::string& source) {
    platform::JsonFields f(json, source);
    auto it = f.Json().find("DefinedProducts");
    if (it == f.Json().end() || !it->is_array()) f.Fail("DefinedProducts", "a list of products");
    InAppPurchaseConfiguration config;
    for (std::size_t i = 0; i < it->size(); ++i) {
        platform::JsonFields p((*it)[i], source + ".DefinedProducts[" + std::to_string(i) + "]");
        const std::string key = p.RequiredString("Key");
        if (key.empty()) p.Fail("Key", "a product id");
        TvkInAppPurchaseProduct product;
        const std::string type = p.RequiredString("ProductType");
        if (type == "Consumable") {
            product.ProductType = platform::ProductType::Consumable;
        } else if (type == "NonConsumable") {
            product.ProductType = platform::ProductType::NonConsumable;
        } else if (type == "Subscription") {
            product.ProductType = platform::ProductType::Subscription;
        } else {
            p.Fail("ProductType", "Consumable, NonConsumable or Subscription");
        }
        product.CustomProductSettings.IsNoAds = p.Object("CustomProductSettings").Bool("IsNoAds", false);
        if (!config.DefinedProducts.Add(TvkInAppPurchaseProductId(key), product)) p.Fail("Key", "unique; \"" + key + "\" is listed twice");
    }
    return config;
}

InAppPurchaseConfiguration InAppPurchaseConfiguration::Load() {
    return FromJson(engine::Resources::LoadJson(ResourceName), engine::Resources::PathOf(ResourceName).string());
}

} // namespace varnok
