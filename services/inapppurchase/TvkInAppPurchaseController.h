#pragma once

#include "core/utils/SingletonComponent.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "platform/StoreService.h"
#include "services/analytics/TvkControllerStatus.h"
#include "data/config/inapppurchase/ProductsDictionary.h"
#include "data/ids/TvkInAppPurchaseProductId.h"
#include "services/inapppurchase/TvkInAppPurchaseProductInformation.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnok {

// Connects the game to the store: defines the products, starts the store (again and again
// after failures), keeps what the store says of each product, starts purchases and reports
// every result. A purchase is completed with the store only once the game has taken it: a
// listener that hands the product over acknowledges the grant during PurchaseProcessEnded,
// and a purchase that nothing acknowledged stays pending and is delivered again.
class TvkInAppPurchaseController : public SingletonDDOL<TvkInAppPurchaseController>, public platform::StoreListener {
public:
    static constexpr const char* _environmentKey = "android";
    static constexpr float _reinitializationWaitDelay = 5.0f;

    engine::Event<const std::string&> Initialized;
    engine::Event<const TvkInAppPurchaseProductId&> PurchaseProcessStarted;
    // The id is null for a product the game does not define; valid only during the call.
    engine::Event<const TvkInAppPurchaseProductId*, bool> PurchaseProcessEnded;

    using ProductTable = std::vector<std::pair<TvkInAppPurchaseProductId, TvkInAppPurchaseProductInformation>>;
    const ProductTable& AllProducts() const { return _allProducts; }
    // The fetched information of a product, by its text; null when the store did not list it.
    const TvkInAppPurchaseProductInformation* FindProductInformation(const GameId* productId) const;

    TvkControllerStatus CurrentStatus() const { return _currentStatus; }
    bool Isinitialized() const { return _currentStatus == TvkControllerStatus::Initialized; }

    // Called by the service start-up once the application services are up. The products
    // come from the configuration unless they were set before.
    void Initialize();
    void SetDefinedProducts(ProductsDictionary products) {
        _definedProducts = std::move(products);
        _definedProductsSet = true;
    }
    const ProductsDictionary& DefinedProducts() const { return _definedProducts; }

    bool TryPurchaseProduct(const TvkInAppPurchaseProductId& productId, std::string& errorMessage);
    // Called by the listener that has handed `productId` over, from within its successful
    // PurchaseProcessEnded; anything else is ignored with a warning.
    void AcknowledgeGrant(const TvkInAppPurchaseProductId& productId);
    // "<price> <currency code>", or none when the store does not list the product.
    std::optional<std::string> GetProductPrice(const TvkInAppPurchaseProductId& productId) const;
    bool CheckIfNonConsumableProductIsOwned(const TvkInAppPurchaseProductId& productId) const;
    void RestorePurchases();

    static std::string ProductNameForStore(const std::string& key) { return std::string(_environmentKey) + "_" + key; }
    static std::string ProductNameInGame(const std::string& key);

    // The store's answers.
    void OnInitialized() override;
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override;
    platform::PurchaseProcessingResult ProcessPurchase(const platform::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) override;

protected:
    void OnDestroy() override;

private:
    // The defined product whose id text equals the in-game id; logs the miss.
    const ProductsDictionary::Entry* FindDefinedProduct(const std::string& inGameId) const;
    void InitializeStore();
    engine::Routine ReinitializeAfterDelay();
    void SetInitialized();

    ProductsDictionary _definedProducts;
    bool _definedProductsSet = false;
    std::vector<platform::ProductDefinition> _builder;
    std::shared_ptr<platform::StoreService> _storeController;
    ProductTable _allProducts;
    TvkControllerStatus _currentStatus = TvkControllerStatus::NotInitialized;
    std::optional<engine::RoutineId> _reinitializationWait;
    // The product of the success being reported, while PurchaseProcessEnded runs.
    std::optional<std::string> _productBeingGranted;
    bool _grantAcknowledged = false;
};

} // namespace varnok
