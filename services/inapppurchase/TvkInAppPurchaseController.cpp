/*
 * Runs the in-app store for the game: it sends the defined products to the store, keeps the
 * information that comes back and drives purchases from start to grant. Initialize loads the
 * definitions and passes this component to the store as its listener; OnInitialized then fills
 * _allProducts and opens the way for purchases, while a failure schedules another try. A purchase
 * starts in TryPurchaseProduct and ends in ProcessPurchase or OnPurchaseFailed, both of which
 * raise PurchaseProcessEnded. A successful one is completed with the store when a listener calls
 * AcknowledgeGrant during that event.
 */
#include "services/inapppurchase/TvkInAppPurchaseController.h"

#include "core/logger/TvkLogger.h"
#include "core/utils/TvkInternetConnectionController.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "data/config/GameConfiguration.h"
#include "data/config/inapppurchase/InAppPurchaseConfiguration.h"

#include <fmt/format.h>
#include <utility>

namespace varnok {

std::string TvkInAppPurchaseController::ProductNameInGame(const std::string& key) {
    // Removes the prefix wherever it occurs, not just at the start. With an environment key of
    // "dev", "dev_pack_dev_1" first becomes "pack_dev_1" and then "pack_1". The underscore keeps
    // the prefix non-empty, so the string shrinks on each pass and the loop ends.
    const std::string prefix = std::string(_environmentKey) + "_";
    std::string out = key;
    for (std::size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at)) out.erase(at, prefix.size());
    return out;
}

// A null id or one without a value counts as not found. The pointer leads into _allProducts and is
// good until OnInitialized rebuilds that list.
const TvkInAppPurchaseProductInformation* TvkInAppPurchaseController::FindProductInformation(const GameId* productId) const {
    if (!productId || !productId->Value()) return nullptr;
    for (const auto& [id, info] : _allProducts) {
        if (id.Value() == productId->Value()) return &info;
    }
    return nullptr;
}

const ProductsDictionary::Entry* TvkInAppPurchaseController::FindDefinedProduct(const std::string& inGameId) const {
    const ProductsDictionary::Entry* entry = _definedProducts.Find(inGameId);
    if (!entry) TvkLogger::LogError("Product with string id " + inGameId + " cannot be found in the defined products!");
    return entry;
}

void TvkInAppPurchaseController::Initialize() {
    TvkLogger::Log("Initializing TvkInAppPurchaseController");
    if (!_definedProductsSet) {
        try {
            // The game configuration's products, or the file's own when it has not started.
            const GameConfiguration* configuration = GameConfiguration::Instance();
            _definedProducts = configuration && configuration->IsLoaded() ? configuration->InAppPurchaseConfiguration().DefinedProducts
                                                                          : InAppPurchaseConfiguration::Load().DefinedProducts;
        } catch (const engine::ResourceError& e) {
            engine::Debug::LogError(std::string(e.what()) + " The store starts without products.");
        }
    }
    // Emptied first so that a second Initialize does not list products twice. A retry after a
    // failed start skips this step and reuses the list.
    _builder.clear();
    for (const auto& [id, product] : _definedProducts.Entries()) {
        _builder.push_back({id.ToString(), id.ToString(), product.ProductType});
    }
    for (const auto& d : _builder) {
        TvkLogger::Log(fmt::format("Product definition: id {0}, type {1}, store-specific id {2}", d.id,
                                   platform::ToString(d.type), d.storeSpecificId));
    }
    _storeController = platform::StoreService::Shared();
    TvkLogger::Log("Initializing the store with the defined products.");
    InitializeStore();
}

void TvkInAppPurchaseController::InitializeStore() { _storeController->Initialize(this, _builder); }

void TvkInAppPurchaseController::OnInitialized() {
    TvkLogger::Log("TvkInAppPurchaseController initialized.");
    _allProducts.clear();
    for (const platform::StoreProduct& product : _storeController->Products()) {
        engine::Debug::Log("Fetched Product Id: " + product.definition.id);
        // The store's id may carry the environment prefix, so it is stripped before the lookup;
        // the entry is then kept under the game's own id.
        const ProductsDictionary::Entry* defined = FindDefinedProduct(ProductNameInGame(product.definition.id));
        if (!defined) {
            TvkLogger::LogError("Fetched product with id " + product.definition.id + " cannot be found among the defined products!");
            continue;
        }
        const auto& m = product.metadata;
        TvkLogger::Log("Product information received from the store:\n- Product Id: " + product.definition.id + "\n- Title: " +
                       m.localizedTitle + "\n" + fmt::format("- Type: {0}\n", platform::ToString(product.definition.type)) +
                       fmt::format("- Localized Price: {0}\n", m.localizedPrice.ToString()) + "- Description: " +
                       m.localizedDescription);
        _allProducts.emplace_back(defined->first, TvkInAppPurchaseProductInformation(m.localizedTitle, product.definition.type,
                                                                                    m.localizedPrice, m.localizedDescription,
                                                                                    defined->second.CustomProductSettings));
    }
    SetInitialized();
}

void TvkInAppPurchaseController::SetInitialized() {
    // Set before the event, so a listener may start a purchase from its handler.
    _currentStatus = TvkControllerStatus::Initialized;
    Initialized.Raise("TvkInAppPurchaseController");
}

void TvkInAppPurchaseController::OnInitializeFailed(platform::InitializationFailureReason reason, const std::string&) {
    TvkLogger::LogError(fmt::format("TvkInAppPurchaseController initialization failed: {0}", platform::ToString(reason)));
    // A wait still running is stopped, so at most one retry is pending. The number of tries has no
    // limit.
    if (_reinitializationWait) StopRoutine(*_reinitializationWait);
    _reinitializationWait = StartRoutine(ReinitializeAfterDelay());
}

engine::Routine TvkInAppPurchaseController::ReinitializeAfterDelay() {
    co_await engine::WaitForSeconds(_reinitializationWaitDelay);
    // The handle is dropped before the store is called: if the store fails at once,
    // OnInitializeFailed would otherwise stop the very routine that is running, and a later reset
    // would lose the new wait.
    _reinitializationWait.reset();
    TvkLogger::Log("Initializing the store again after a failed start.");
    InitializeStore();
}

// True means the purchase was started, not that it succeeded; the outcome comes with
// PurchaseProcessEnded. A refusal fills errorMessage and raises no event.
bool TvkInAppPurchaseController::TryPurchaseProduct(const TvkInAppPurchaseProductId& productId, std::string& errorMessage) {
    if (!TvkInternetConnectionController::IsInternetAvailable()) {
        errorMessage = "Internet not available for purchase";
        TvkLogger::Log(errorMessage);
        return false;
    }
    if (_currentStatus == TvkControllerStatus::NotInitialized) {
        errorMessage = "Waiting for store...";
        TvkLogger::Log(errorMessage);
        return false;
    }
    TvkLogger::Log(fmt::format("Purchasing operation for {0} started", productId.ToString()));
    // Raised before the store is asked, so listeners see the start before the end even if the
    // store answers within the call.
    PurchaseProcessStarted.Raise(productId);
    _storeController->InitiatePurchase(productId.ToString());
    errorMessage = "";
    return true;
}

platform::PurchaseProcessingResult TvkInAppPurchaseController::ProcessPurchase(const platform::StoreProduct& product) {
    TvkLogger::Log("Purchasing successful. Product id: " + product.definition.id);
    const ProductsDictionary::Entry* defined = FindDefinedProduct(ProductNameInGame(product.definition.id));
    // Saved and restored, in case a listener makes the store report another purchase.
    std::optional<std::string> outerProduct = std::exchange(_productBeingGranted, std::nullopt);
    // Example: while A is being granted, a listener makes the store deliver B. The inner call puts
    // A aside, works with B and puts A back, so a later acknowledgement of A still matches and B's
    // does not count for A.
    const bool outerAcknowledged = std::exchange(_grantAcknowledged, false);
    if (defined) _productBeingGranted = defined->first.ToString();
    bool acknowledged = false;
    try {
        // An unknown product raises the event with a null id and success true, so listeners must
        // check the pointer.
        PurchaseProcessEnded.Raise(defined ? &defined->first : nullptr, true);
        // Skipped when a listener throws, so the result stays false even if another listener had
        // acknowledged before.
        acknowledged = _grantAcknowledged;
    } catch (const std::exception& e) {
        // Nothing was handed over, or not all of it: the store keeps the purchase and
        // delivers it again at the next start.
        engine::Debug::LogError("The purchase of " + product.definition.id + " could not be granted and stays with the store: " + e.what());
    }
    _productBeingGranted = std::move(outerProduct);
    _grantAcknowledged = outerAcknowledged;
    // A product the game does not know cannot have been granted; it waits for a version that does.
    if (!defined) return platform::PurchaseProcessingResult::Pending;
    if (!acknowledged) {
        engine::Debug::LogWarning("Nothing in the game granted the purchase of " + product.definition.id +
                                  "; it stays with the store and is delivered again at the next start.");
        return platform::PurchaseProcessingResult::Pending;
    }
    return platform::PurchaseProcessingResult::Complete;
}

void TvkInAppPurchaseController::AcknowledgeGrant(const TvkInAppPurchaseProductId& productId) {
    // The acknowledgement must come while the event is being raised; a listener that grants after
    // ProcessPurchase has returned no longer finds its product here.
    if (!_productBeingGranted || *_productBeingGranted != productId.ToString()) {
        engine::Debug::LogWarning("A grant of " + productId.ToString() + " was acknowledged outside its purchase and is ignored.");
        return;
    }
    _grantAcknowledged = true;
}

void TvkInAppPurchaseController::OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
    TvkLogger::Log("Purchase for product with id: " + product.definition.id + " has failed. The reason is: " + platform::ToString(reason));
    // An unknown product logs no extra error here, and listeners get the store's own id instead of
    // null. That pointer leads to a local, so they must not keep it.
    const ProductsDictionary::Entry* defined = _definedProducts.Find(ProductNameInGame(product.definition.id));
    const TvkInAppPurchaseProductId asked(product.definition.id);
    PurchaseProcessEnded.Raise(defined ? &defined->first : &asked, false);
}

std::optional<std::string> TvkInAppPurchaseController::GetProductPrice(const TvkInAppPurchaseProductId& productId) const {
    if (!_storeController) return std::nullopt;
    const platform::StoreProduct* p = _storeController->WithId(productId.ToString());
    if (!p) return std::nullopt;
    // A price text of 4.99 with the code USD gives "4.99 USD".
    return fmt::format("{0} {1}", p->metadata.localizedPrice.ToString(), p->metadata.isoCurrencyCode);
}

bool TvkInAppPurchaseController::CheckIfNonConsumableProductIsOwned(const TvkInAppPurchaseProductId& productId) const {
    const platform::StoreProduct* p = _storeController ? _storeController->WithId(productId.ToString()) : nullptr;
    if (!p) {
        TvkLogger::Log("You are checking if a product is owned, but the product does not exists in store!");
        return false;
    }
    if (!FindProductInformation(&productId)) {
        TvkLogger::Log("You are checking if a product is owned, but the product does not exists in all products!");
        return false;
    }
    // Other product types count as not owned, even with a receipt.
    if (p->definition.type == platform::ProductType::NonConsumable) return p->hasReceipt;
    return false;
}

void TvkInAppPurchaseController::RestorePurchases() {
    if (!Isinitialized()) {
        TvkLogger::Log("TvkInAppPurchaseController is not initialized yet.");
        return;
    }
    _storeController->RestoreTransactions([](bool success) {
        TvkLogger::Log(success ? "IAP Restoration process successful." : "IAP Restoration process failed.");
    });
}

void TvkInAppPurchaseController::OnDestroy() {
    // The store is shared and can outlive this component, so it must not keep the pointer handed
    // over in InitializeStore.
    if (_storeController) _storeController->RemoveListener(this);
}

namespace {

// The constant exists for its initializer, which runs during static initialization and registers
// the component for the MainMenu scene without a call from elsewhere.
const bool kPlacedInMenuScene = [] {
    engine::SceneManager::RegisterSceneContent("MainMenu", 10, [](engine::Scene&) {
        engine::Object::Create("TvkInAppPurchaseController")->AddComponent<TvkInAppPurchaseController>();
    });
    return true;
}();

} // namespace

} // namespace varnok
