#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// A price exactly as the store lists it: decimal digits with a fixed number of places, so
// "4.99" stays "4.99" and "5.00" keeps its zeros.
class StorePrice {
public:
    StorePrice() = default;
    // Digits with at most one '.', no sign, no exponent; nullopt otherwise.
    static std::optional<StorePrice> Parse(const std::string& text);
    std::string ToString() const;
    int64_t Units() const { return _units; }
    int Scale() const { return _scale; }
    friend bool operator==(const StorePrice&, const StorePrice&) = default;

private:
    int64_t _units = 0; // the value times 10^scale
    int _scale = 0;
};

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedTitle;
    StorePrice localizedPrice;
    std::string localizedDescription;
    std::string isoCurrencyCode;
};

struct StoreProduct {
    ProductDefinition definition;
    ProductMetadata metadata;
    // A non-consumable keeps its receipt once bought; any product holds one while its
    // purchase waits to be completed.
    bool hasReceipt = false;
    std::string transactionID;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
// Complete: the store finishes the transaction. Pending: it keeps it and delivers it again,
// at the latest at the next start, until the game confirms it.
enum class PurchaseProcessingResult { Complete, Pending };

std::string ToString(ProductType type);
std::string ToString(InitializationFailureReason reason);
std::string ToString(PurchaseFailureReason reason);

// Receives the store's answers, on the main thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

// The platform's store: a product catalogue, purchases and their receipts.
class StoreService {
public:
    virtual ~StoreService() = default;

    // Answers the listener later: OnInitialized, then any purchase still waiting to be
    // completed; or OnInitializeFailed.
    virtual void Initialize(StoreListener* listener, const std::vector<ProductDefinition>& products) = 0;
    // The listener is going away; nothing is called on it from now on.
    virtual void RemoveListener(StoreListener* listener) = 0;
    virtual bool IsStarted() const = 0;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    virtual const StoreProduct* WithId(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Completes a purchase that ProcessPurchase left pending.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;

    static StoreService& Current();
    static std::shared_ptr<StoreService> Shared();
    // Null returns to a fresh stand-in at the next use.
    static void SetCurrent(std::shared_ptr<StoreService> store);
};

} // namespace platform
