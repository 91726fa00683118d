/*
 * Stores products in a vector and checks each new id's text against the earlier entries.
 */
#include "data/config/inapppurchase/ProductsDictionary.h"

namespace varnok {

bool ProductsDictionary::Add(TvkInAppPurchaseProductId id, TvkInAppPurchaseProduct product) {
    // An id without text skips the duplicate check, and Find passes over such entries.
    if (id.Value() && Find(*id.Value())) return false;
    _entries.emplace_back(std::move(id), product);
    return true;
}

const ProductsDictionary::Entry* ProductsDictionary::Find(const std::string& text) const {
    for (const Entry& e : _entries) {
        if (e.first.Value() && *e.first.Value() == text) return &e;
    }
    return nullptr;
}

} // namespace varnok
