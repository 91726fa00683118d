/*
 * Turns the product list in the JSON resource into a ProductsDictionary. Load reads the resource
 * and passes its path along as the source, and FromJson checks and adds the products one by one in
 * file order.
 */
#include "data/config/inapppurchase/InAppPurchaseConfiguration.h"

#include "engine/DataNode.h"

namespace varnok {

InAppPurchaseConfiguration InAppPurchaseConfiguration::FromJson(const nlohmann::ordered_json& json, const std::string& source) {
    const engine::DataNode root = engine::DataNode(json, source).ExpectObject();
    // These are the texts ProductType is matched against, so a further type needs its own pair
    // here.
    static constexpr std::pair<const char*, platform::ProductType> kTypes[] = {{"Consumable", platform::ProductType::Consumable},
                                                                             {"NonConsumable", platform::ProductType::NonConsumable},
                                                                             {"Subscription", platform::ProductType::Subscription}};
    InAppPurchaseConfiguration config;
    for (const engine::DataNode& p : root["DefinedProducts"].Elements()) {
        const std::string key = p.StringOf("Key");
        if (key.empty()) p["Key"].Fail("must be a product id");
        TvkInAppPurchaseProduct product;
        product.ProductType = p["ProductType"].AsEnum(kTypes);
        // The fallback of false means a product leaves the ads on unless its settings say
        // otherwise.
        product.CustomProductSettings.IsNoAds = p.ObjectOf("CustomProductSettings").BoolOr("IsNoAds", false);
        // Add returns false for a key that is already present and keeps the first entry, so a
        // second product with the same key is reported on its Key field.
        if (!config.DefinedProducts.Add(TvkInAppPurchaseProductId(key), product)) p["Key"].Fail("must be unique; \"" + key + "\" is listed twice");
    }
    return config;
}

InAppPurchaseConfiguration InAppPurchaseConfiguration::Load() {
    return FromJson(engine::Resources::LoadOrderedJson(ResourceName), engine::Resources::PathOf(ResourceName).string());
}

} // namespace varnok
