#pragma once

#include "data/config/inapppurchase/TvkInAppPurchaseProduct.h"
#include "data/ids/TvkInAppPurchaseProductId.h"

#include <utility>
#include <vector>

namespace varnok {

// The defined store products in the order the configuration lists them.
class ProductsDictionary {
public:
    using Entry = std::pair<TvkInAppPurchaseProductId, TvkInAppPurchaseProduct>;

    // Adds a product; false when one with the same text is there already.
    bool Add(TvkInAppPurchaseProductId id, TvkInAppPurchaseProduct product);
    // The first entry whose id text equals `text`; null when there is none.
    const Entry* Find(const std::string& text) const;
    const std::vector<Entry>& Entries() const { return _entries; }
    std::size_t Count() const { return _entries.size(); }

private:
    std::vector<Entry> _entries;
};

} // namespace varnok
