#pragma once

#include "engine/Event.h"
#include "platform/PurchaseConfirmationPresenter.h"
#include "platform/StoreReceiptTable.h"
#include "platform/StoreService.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The store as the game sees it on a phone: it starts after a delay (or fails to, as told),
// lists the products of its catalogue with their prices, asks the player to confirm each
// purchase in an overlay, keeps receipts in a table of its own, and delivers a purchase that
// was paid for but not completed again at its next start.
class StandInStore : public StoreService {
public:
    struct CatalogueEntry {
        std::string id;
        std::string title;
        StorePrice price;
        std::string currency;
        std::string description;
    };
    struct Script {
        float initializeDelaySeconds = 0.3f;
        // The next this many starts fail with `failureReason`.
        int failInitializations = 0;
        InitializationFailureReason failureReason = InitializationFailureReason::PurchasingUnavailable;
        // The next confirmed purchase is declined by the payment.
        bool declineNextPayment = false;
        bool restoreSucceeds = true;
        std::vector<CatalogueEntry> catalogue;

        // Throws engine::ResourceError naming the source and the member.
        static Script FromJson(const nlohmann::ordered_json& json, const std::string& source);
        // From the data file "services/StoreCatalogue"; a missing or broken file is logged
        // and the store lists nothing.
        static Script LoadOrDefault();
    };

    StandInStore(Script script, std::shared_ptr<StoreReceiptTable> receipts);
    // The catalogue from the data, the receipts in the player's data folder (in memory while
    // none is set).
    StandInStore();
    ~StandInStore() override;

    void Initialize(StoreListener* listener, const std::vector<ProductDefinition>& products) override;
    void RemoveListener(StoreListener* listener) override;
    bool IsStarted() const override { return _started; }
    const std::vector<StoreProduct>& Products() const override { return _products; }
    const StoreProduct* WithId(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

    Script script;
    const StoreReceiptTable& Receipts() const { return *_receipts; }
    const std::optional<PurchaseConfirmationView>& Confirmation() const { return _confirmation; }
    int InitializeRequests() const { return _initializeRequests; }

private:
    void Later(double seconds, std::function<void()> task);
    void Start();
    void Frame();
    void Deliver(const std::string& productId, const std::string& transactionId);
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    StoreProduct* Find(const std::string& id);
    bool HasPendingPurchaseOf(const std::string& productId) const;

    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    engine::ScopedConnection _frame;
    std::shared_ptr<StoreReceiptTable> _receipts;
    StoreListener* _listener = nullptr;
    std::vector<ProductDefinition> _definitions;
    std::vector<StoreProduct> _products;
    bool _started = false;
    int _initializeRequests = 0;
    std::optional<PurchaseConfirmationView> _confirmation;
};

} // namespace platform
