#pragma once

#include "platform/StoreService.h"
#include "data/config/inapppurchase/CustomProductSettings.h"

namespace varnok {

// How the game defines one store product.
struct TvkInAppPurchaseProduct {
    platform::ProductType ProductType = platform::ProductType::Consumable;
    varnok::CustomProductSettings CustomProductSettings;
};

} // namespace varnok
