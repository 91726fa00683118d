/*
 * Plays a store from a scripted catalogue and a receipt table. Start matches the game's product
 * definitions with the catalogue, tells the listener, then delivers purchases still pending.
 * InitiatePurchase opens a confirmation; Frame polls for its answer, records a paid purchase as
 * pending and passes it to Deliver, which completes it if the listener agrees. Until then it
 * blocks another purchase of the same product. Initialize must come first, and failures reach the
 * listener through a delayed task.
 */
#include "platform/StandInStore.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "platform/DataFolder.h"
#include "engine/DataNode.h"
#include "platform/MainThread.h"
#include "platform/ServiceSlot.h"
#include "platform/StandInTiming.h"

#include <set>

namespace platform {

namespace {
constexpr const char* kDataName = "services/StoreCatalogue";
}

StandInStore::Script StandInStore::Script::FromJson(const nlohmann::ordered_json& json, const std::string& source) {
    const engine::DataNode f = engine::DataNode(json, source).ExpectObject();
    Script s;
    s.initializeDelaySeconds = f.FloatOr("initializeDelaySeconds", s.initializeDelaySeconds, 0.0f, 3600.0f);
    std::set<std::string> ids;
    for (const engine::DataNode& p : f["products"].Elements()) {
        CatalogueEntry e;
        e.id = p.StringOf("id");
        if (e.id.empty()) p["id"].Fail("must be a product id");
        // insert reports false for an id already in the set, so the second entry of a pair is the
        // one named in the error.
        if (!ids.insert(e.id).second) p["id"].Fail("must be unique; \"" + e.id + "\" is listed twice");
        e.title = p.StringOf("title");
        auto price = StorePrice::Parse(p.StringOf("price"));
        // Fail must leave by throwing, since the next line dereferences price.
        if (!price) p["price"].Fail("must be a decimal price such as \"4.99\"");
        e.price = *price;
        e.currency = p.StringOf("currency");
        // Only the length is tested: "EUR" passes and "EURO" does not.
        if (e.currency.size() != 3) p["currency"].Fail("must be a three-letter currency code");
        e.description = p.StringOr("description", "");
        s.catalogue.push_back(std::move(e));
    }
    return s;
}

StandInStore::Script StandInStore::Script::LoadOrDefault() {
    try {
        Script s = FromJson(engine::Resources::LoadOrderedJson(kDataName), engine::Resources::PathOf(kDataName).string());
        s.initializeDelaySeconds = StandInTiming::StartDelay(s.initializeDelaySeconds);
        return s;
    } catch (const engine::ResourceError& e) {
        engine::Debug::LogError(std::string(e.what()) + " The store stand-in lists no products.");
        return Script();
    }
}

namespace {
std::shared_ptr<StoreReceiptTable> OpenReceipts() {
    const auto file = DataFolder::File(StoreReceiptTable::FileName);
    try {
        return std::make_shared<StoreReceiptTable>(file);
    } catch (const std::exception& e) {
        // The file is left as it is; purchases of this run are kept in memory only.
        engine::Debug::LogError(std::string(e.what()) + " Purchases of this run are not kept.");
        return std::make_shared<StoreReceiptTable>(std::filesystem::path());
    }
}
} // namespace

StandInStore::StandInStore() : StandInStore(Script::LoadOrDefault(), OpenReceipts()) {}

StandInStore::StandInStore(Script s, std::shared_ptr<StoreReceiptTable> receipts)
    : script(std::move(s)), _receipts(std::move(receipts)) {
    // Replaces a null table, so the other methods can use _receipts without a test.
    if (!_receipts) _receipts = std::make_shared<StoreReceiptTable>(std::filesystem::path());
    _frame = engine::Application::Get().InputPhase.Subscribe([this] { Frame(); });
}

StandInStore::~StandInStore() {
    // The presenter was told of an open confirmation, so it has to be told of the end when the
    // store goes away first.
    if (_confirmation) PurchaseConfirmationPresenter::Current().ConfirmationClosed();
}

void StandInStore::Later(double seconds, std::function<void()> task) {
    MainThread::RunAfter(seconds, std::weak_ptr<void>(_alive), std::move(task));
}

void StandInStore::Initialize(StoreListener* listener, const std::vector<ProductDefinition>& products) {
    // The store keeps a plain pointer and does not own the listener, which must call
    // RemoveListener before it is destroyed.
    _listener = listener;
    _definitions = products;
    ++_initializeRequests;
    Later(script.initializeDelaySeconds, [this] { Start(); });
}

void StandInStore::RemoveListener(StoreListener* listener) {
    // The comparison keeps an old listener from detaching a newer one that has taken its place.
    if (_listener == listener) _listener = nullptr;
}

// The pointer leads into _products and goes stale when Start rebuilds that list.
StoreProduct* StandInStore::Find(const std::string& id) {
    for (auto& p : _products) {
        if (p.definition.id == id) return &p;
    }
    return nullptr;
}

const StoreProduct* StandInStore::WithId(const std::string& id) const {
    // The cast is only there to reuse the search: Find changes nothing, and the result is const
    // again.
    return const_cast<StandInStore*>(this)->Find(id);
}

bool StandInStore::HasPendingPurchaseOf(const std::string& productId) const {
    for (const auto& t : _receipts->Pending()) {
        if (t.productId == productId) return true;
    }
    return false;
}

void StandInStore::Start() {
    // The listener may have left during the delay. Returning first also keeps a scripted failure
    // for a start that someone hears about: with failInitializations at 2, two heard starts fail
    // and the third goes on.
    if (!_listener) return;
    if (script.failInitializations > 0) {
        --script.failInitializations;
        _listener->OnInitializeFailed(script.failureReason, "The store is not available right now.");
        return;
    }
    _products.clear();
    for (const auto& d : _definitions) {
        // The catalogue is searched by the store's id, but receipts and later lookups use the
        // game's own id. A definition with no catalogue entry is left out of the list.
        const std::string& storeId = d.storeSpecificId.empty() ? d.id : d.storeSpecificId;
        for (const auto& e : script.catalogue) {
            if (e.id != storeId) continue;
            StoreProduct p;
            p.definition = d;
            p.metadata = {e.title, e.price, e.description, e.currency};
            // A non-consumable counts as owned once its purchase was completed; for other types
            // only a purchase still pending gives a receipt.
            p.hasReceipt = (d.type == ProductType::NonConsumable && _receipts->HasCompletedPurchaseOf(d.id)) ||
                           HasPendingPurchaseOf(d.id);
            _products.push_back(std::move(p));
            break;
        }
    }
    if (_products.empty()) {
        _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "No product is available.");
        return;
    }
    // Set before OnInitialized, so the listener can start a purchase from inside that call.
    _started = true;
    _listener->OnInitialized();
    // What was paid for but never completed comes again now.
    for (const auto& t : _receipts->Pending()) {
        // A pending purchase of a product that is not listed stays on record and gets another
        // chance at a later start.
        if (Find(t.productId)) Deliver(t.productId, t.transactionId);
    }
}

// Hands one paid purchase to the listener. Without a listener, or with an answer other than
// Complete, the record stays pending until ConfirmPendingPurchase or a later delivery completes
// it.
void StandInStore::Deliver(const std::string& productId, const std::string& transactionId) {
    StoreProduct* p = Find(productId);
    if (!p || !_listener) return;
    p->hasReceipt = true;
    p->transactionID = transactionId;
    // The listener gets a copy and the product is looked up again afterwards, because its code may
    // run anything, including calls that change the list.
    const StoreProduct delivered = *p;
    if (_listener->ProcessPurchase(delivered) != PurchaseProcessingResult::Complete) return;
    _receipts->MarkComplete(transactionId);
    // Dropping the receipt marks the product as used up; a non-consumable keeps it as proof of
    // ownership.
    if (StoreProduct* done = Find(productId); done && done->definition.type != ProductType::NonConsumable) done->hasReceipt = false;
}

void StandInStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    // Answers come in a later frame, as from a real store.
    Later(0.0, [this, productId, reason] {
        if (!_listener) return;
        StoreProduct product;
        // Looked up when the answer goes out, so the listener gets the product's current state. An
        // unknown product is reported with nothing but its id filled in.
        if (const StoreProduct* known = Find(productId)) {
            product = *known;
        } else {
            product.definition.id = productId;
        }
        _listener->OnPurchaseFailed(product, reason);
    });
}

void StandInStore::InitiatePurchase(const std::string& productId) {
    if (!_started) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable);
    const StoreProduct* p = Find(productId);
    if (!p) return Fail(productId, PurchaseFailureReason::ProductUnavailable);
    // One confirmation can be open at a time, whichever product it is for. The pending test keeps
    // a product from being paid for twice before its first purchase is completed.
    if (_confirmation || HasPendingPurchaseOf(productId)) return Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    if (p->definition.type == ProductType::NonConsumable && _receipts->HasCompletedPurchaseOf(productId)) {
        return Fail(productId, PurchaseFailureReason::DuplicateTransaction);
    }
    _confirmation = PurchaseConfirmationView{productId, p->metadata.localizedTitle, p->metadata.localizedDescription,
                                             p->metadata.localizedPrice.ToString() + " " + p->metadata.isoCurrencyCode};
    PurchaseConfirmationPresenter::Current().ConfirmationOpened(*_confirmation);
}

void StandInStore::Frame() {
    if (!_confirmation) return;
    const std::optional<bool> answer = PurchaseConfirmationPresenter::Current().Answer(*_confirmation);
    // An empty answer means the player has not decided, so the question stays open for the next
    // frame; false means cancelled.
    if (!answer) return;
    const std::string productId = _confirmation->productId;
    // The id is copied before this destroys the view. Clearing it before Deliver lets a listener
    // open the next purchase from ProcessPurchase without being told one is pending.
    _confirmation.reset();
    PurchaseConfirmationPresenter::Current().ConfirmationClosed();
    if (!*answer) return Fail(productId, PurchaseFailureReason::UserCancelled);
    // Tested after the cancel case, so a cancelled purchase does not use up the scripted decline.
    // A declined one leaves no receipt.
    if (script.declineNextPayment) {
        script.declineNextPayment = false;
        return Fail(productId, PurchaseFailureReason::PaymentDeclined);
    }
    // Paid: on record before the game hears of it, so a crash from here on loses nothing.
    const std::string transactionId = _receipts->AddPending(productId, engine::Clock::UtcNowUnixSeconds());
    Deliver(productId, transactionId);
}

// The second half of a delivery the listener did not answer with Complete: it completes every
// pending record of the product, then drops the receipt as Deliver does.
void StandInStore::ConfirmPendingPurchase(const std::string& productId) {
    for (const auto& t : _receipts->Pending()) {
        if (t.productId != productId) continue;
        _receipts->MarkComplete(t.transactionId);
    }
    if (StoreProduct* p = Find(productId); p && p->definition.type != ProductType::NonConsumable) p->hasReceipt = false;
}

void StandInStore::RestoreTransactions(std::function<void(bool)> done) {
    Later(0.1, [this, done = std::move(done)] {
        // The flag is read when the delay ends, so a change made after the request still counts.
        if (done) done(script.restoreSucceeds);
    });
}

namespace {
using StoreSlot = ServiceSlot<StoreService, StandInStore>;
}

// If no store was set, the first use builds one, which reads the catalogue and opens the receipts
// at that moment.
std::shared_ptr<StoreService> StoreService::Shared() { return StoreSlot::Shared(); }
StoreService& StoreService::Current() { return StoreSlot::Get(); }
void StoreService::SetCurrent(std::shared_ptr<StoreService> store) { StoreSlot::Set(std::move(store)); }

} // namespace platform
