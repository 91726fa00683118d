/*
 * Turns a listed price into an integer plus a count of decimal places and back, and names the
 * store's enum values as text. Parsing and printing share one form, the value times 10^scale, so
 * no floating point is involved and trailing zeros survive: "5.00" is held as 500 at scale 2 and
 * prints as "5.00" again. Text that breaks the format gives nullopt rather than an exception.
 */
#include "platform/StoreService.h"

#include <limits>

namespace platform {

std::optional<StorePrice> StorePrice::Parse(const std::string& text) {
    StorePrice p;
    bool dot = false;
    int digits = 0;
    for (char ch : text) {
        if (ch == '.') {
            // A point needs a digit before it, so ".5" is refused, and so is a second point.
            if (dot || digits == 0) return std::nullopt;
            dot = true;
            continue;
        }
        if (ch < '0' || ch > '9') return std::nullopt;
        // Eighteen digits stay below the int64_t limit of about 9.2e18, and the first test keeps
        // the multiply and add below from overflowing. Leading zeros count as digits too.
        if (p._units > (std::numeric_limits<int64_t>::max() - 9) / 10 || digits >= 18) return std::nullopt;
        p._units = p._units * 10 + (ch - '0');
        ++digits;
        if (dot) ++p._scale;
    }
    // Testing digits first keeps back() from running on an empty string; "4." is refused here.
    if (digits == 0 || text.back() == '.') return std::nullopt;
    return p;
}

std::string StorePrice::ToString() const {
    const std::string digits = std::to_string(_units);
    if (_scale == 0) return digits;
    const std::size_t scale = static_cast<std::size_t>(_scale);
    // Leading zeros so that there is one digit before the point: 5 at scale 2 is "0.05".
    const std::string padded = digits.size() > scale ? digits : std::string(scale + 1 - digits.size(), '0') + digits;
    const std::size_t point = padded.size() - scale;
    return padded.substr(0, point) + "." + padded.substr(point);
}

std::string ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
    }
    // Reached only by a value without a name, which is then shown as its number.
    return std::to_string(static_cast<int>(type));
}

std::string ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return std::to_string(static_cast<int>(reason));
}

std::string ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return std::to_string(static_cast<int>(reason));
}

} // namespace platform
