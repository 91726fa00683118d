/*
 * Holds a snapshot of one product's store details together with the game's own settings for it.
 * The purchase controller keeps these in a table beside the product ids, and the no-ads handling
 * reads the settings from there.
 */
#pragma once

#include "platform/StoreService.h"
#include "data/config/inapppurchase/CustomProductSettings.h"

#include <string>

namespace varnok {

// What the store told about one defined product.
struct TvkInAppPurchaseProductInformation {
    TvkInAppPurchaseProductInformation(std::string metadataLocalizedTitle, platform::ProductType definitionType,
                                       platform::StorePrice metadataLocalizedPrice, std::string metadataLocalizedDescription,
                                       varnok::CustomProductSettings customProductSettings)
        : MetadataLocalizedTitle(std::move(metadataLocalizedTitle)), DefinitionType(definitionType),
          MetadataLocalizedPrice(metadataLocalizedPrice), MetadataLocalizedDescription(std::move(metadataLocalizedDescription)),
          CustomProductSettings(customProductSettings) {}

    std::string MetadataLocalizedTitle;
    platform::ProductType DefinitionType;
    platform::StorePrice MetadataLocalizedPrice;
    std::string MetadataLocalizedDescription;
    // The member has the same name as its type, so the type is written with its namespace here and
    // in the constructor.
    varnok::CustomProductSettings CustomProductSettings;
};

} // namespace varnok
