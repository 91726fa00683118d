/*
 * Reads the pool orders, fills one queue of inactive copies per key and adds a copy whenever a
 * take finds its queue empty. OnInitialize does the first filling; later copies come through
 * OnFillRequired, which the take in TvkPoolForTemplates triggers by its event. The queues and
 * parents live in static dictionaries there, not in this object, so OnShutdown has to clear them.
 */
#include "core/pool/TvkPoolController.h"

#include "engine/Object.h"
#include "engine/DataNode.h"
#include "engine/Templates.h"

#include <stdexcept>

namespace varnok {

namespace {

const engine::TemplateRegistration registration("TvkPoolController", [](engine::Object* parent) {
    engine::Object* o = engine::Object::Create("TvkPoolController", parent);
    auto* c = o->AddComponent<TvkPoolController>();
    c->_ordersResource = "PoolOrders";
    return o;
});

} // namespace

TvkTemplatePoolOrders TvkPoolController::LoadOrders(const std::string& name) {
    const engine::DataFile file = engine::DataFile::Load(name);
    const engine::DataNode doc = file.Root().ExpectObject();
    // The dictionary's stored form: keys and values in two lists, read pairwise.
    TvkTemplatePoolOrders orders;
    for (const engine::DataNode& key : doc.ElementsOf("keyData")) orders.keyData.push_back(key.String());
    for (const engine::DataNode& value : doc.ElementsOf("valueData")) {
        PoolElementData order;
        order.PoolElementTemplate = value.StringOf("PoolElementTemplate");
        if (order.PoolElementTemplate.empty()) value["PoolElementTemplate"].Fail("must name a template");
        order.InitialAmountInPool = value["InitialAmountInPool"].IntIn(0, 100000);
        orders.valueData.push_back(std::move(order));
    }
    // Comes after both loops, because keys and values are paired by position: neither list makes a
    // dictionary without the other.
    orders.OnAfterDeserialize();
    return orders;
}

void TvkPoolController::OnInitialize() {
    // A named resource replaces orders set directly on the member; with no name those are used as
    // they stand.
    if (!_ordersResource.empty()) _templatePoolOrders = LoadOrders(_ordersResource);
    if (_templatePoolOrders.Empty()) return;

    engine::Object* common = engine::Object::Create("Pools", gameObject());
    TvkPoolForTemplates::Initialize(common);
    _fillConnection = TvkPoolForTemplates::FillRequiredForQueueWithKey.Subscribe([this](const std::string& key) { OnFillRequired(key); });

    auto& parents = TvkPoolForTemplates::PoolParentsDictionary();
    auto& pools = TvkPoolForTemplates::PoolDictionary();
    for (const auto& [key, data] : _templatePoolOrders) {
        // The first registration of a key wins.
        if (!parents.ContainsKey(key)) parents.Set(key, engine::Ref<engine::Object>(engine::Object::Create(key, common)));
        // The key's parent is registered before this point because AddCopy looks it up and makes
        // nothing without it. The queue is filled here first and moved into the dictionary whole.
        TvkPoolForTemplates::Queue queue;
        for (int i = 0; i < data.InitialAmountInPool; ++i) AddCopy(key, queue);
        pools.TryAdd(key, std::move(queue));
    }
}

void TvkPoolController::OnShutdown() {
    // Disconnected first, so no take can call back into this controller once its pools are gone.
    // Clearing only forgets the copies; it does not destroy them.
    _fillConnection.Disconnect();
    TvkPoolForTemplates::ClearPools();
}

void TvkPoolController::AddCopy(const std::string& key, TvkPoolForTemplates::Queue& queue) {
    const PoolElementData* data = _templatePoolOrders.Find(key);
    const engine::Ref<engine::Object>* parent = TvkPoolForTemplates::PoolParentsDictionary().Find(key);
    if (!data || !parent || !*parent) return;
    engine::Object* copy = engine::Templates::Instantiate(data->PoolElementTemplate, parent->Get());
    copy->transform().SetPosition(TvkPoolForTemplates::RestingPosition);
    copy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->SetActive(false);
    ITvkPoolable* poolable = nullptr;
    // The first poolable component found is the one told of the spawn. Each pass overwrites the
    // pointer, so it is null after the loop unless the break was reached.
    for (const auto& c : copy->Components()) {
        if ((poolable = dynamic_cast<ITvkPoolable*>(c.get()))) break;
    }
    if (!poolable) {
        // Destroyed before the throw, so an unsuitable template leaves no stray copy under the
        // pool's parent.
        engine::Object::DestroyImmediate(copy);
        throw std::invalid_argument("The template \"" + data->PoolElementTemplate + "\" of the pool \"" + key +
                                    "\" has no poolable component.");
    }
    // Called before the copy is queued, so no take can hand it out unprepared.
    poolable->DoOnInitialSpawnIntoPool();
    queue.EnqueueNew(copy);
}

void TvkPoolController::OnFillRequired(const std::string& key) {
    if (TvkPoolForTemplates::Queue* q = TvkPoolForTemplates::PoolDictionary().Find(key)) AddCopy(key, *q);
}

} // namespace varnok
