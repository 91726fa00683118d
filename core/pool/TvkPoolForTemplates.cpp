/*
 * Keeps the pools in statics shared by the whole program and moves objects in and out of them.
 * Take hands out the oldest living object and asks once for a new one if there is none; Dispose
 * hides an object, queues it and puts it back under its key's parent. A key without a pool gives
 * null on a take and zero on a count.
 */
#include "core/pool/TvkPoolForTemplates.h"

#include "engine/TypeNames.h"

namespace varnok {

namespace {
engine::Ref<engine::Object>& ParentObject() {
    static engine::Ref<engine::Object> parent;
    return parent;
}
} // namespace

InsertionOrderedMap<std::string, TvkPoolForTemplates::Queue>& TvkPoolForTemplates::PoolDictionary() {
    static InsertionOrderedMap<std::string, Queue> pools;
    return pools;
}

InsertionOrderedMap<std::string, engine::Ref<engine::Object>>& TvkPoolForTemplates::PoolParentsDictionary() {
    static InsertionOrderedMap<std::string, engine::Ref<engine::Object>> parents;
    return parents;
}

engine::Object* TvkPoolForTemplates::PoolParentObject() { return ParentObject().Get(); }

void TvkPoolForTemplates::Initialize(engine::Object* poolParentObject) { ParentObject().Reset(poolParentObject); }

void TvkPoolForTemplates::ClearPools() {
    PoolDictionary().Clear();
    PoolParentsDictionary().Clear();
}

std::string TvkPoolForTemplates::TypeKeyOf(const std::type_info& type) { return engine::TypeNames::Short(type); }

// Walks the whole queue to leave out destroyed objects, so unlike a take its cost grows with the
// pool.
int TvkPoolForTemplates::CountOf(const std::string& key) {
    const Queue* q = PoolDictionary().Find(key);
    return q ? static_cast<int>(q->Count()) : 0;
}

bool TvkPoolForTemplates::Contains(const std::string& key, const engine::Object* object) {
    const Queue* q = PoolDictionary().Find(key);
    return q && q->Contains(object);
}

engine::Object* TvkPoolForTemplates::Take(const std::string& key, engine::Object* parent, bool takeAsActive) {
    Queue* q = PoolDictionary().Find(key);
    if (!q) return nullptr;
    // Objects destroyed while they waited are dropped on the way.
    engine::Object* o = q->Dequeue();
    if (!o) {
        // A subscriber must queue the new copy before this call returns, as the second try follows
        // at once and is the last.
        FillRequiredForQueueWithKey.Raise(key);
        // Looked up again because a subscriber may have changed the dictionary, which could leave
        // the earlier pointer stale.
        q = PoolDictionary().Find(key);
        if (!q) return nullptr;
        o = q->Dequeue();
        if (!o) return nullptr;
    }
    if (parent && o->Parent() != parent) o->transform().SetParent(&parent->transform(), true);
    o->SetActive(takeAsActive);
    return o;
}

void TvkPoolForTemplates::Dispose(engine::Object* object, ITvkPoolable* poolable, const std::string& key) {
    if (!object) return;
    // Done before the lookup, so an object with an unknown key or one already waiting still ends
    // up inactive.
    object->SetActive(false);
    Queue* q = PoolDictionary().Find(key);
    // Given back twice: it waits in the queue once, and its give-back is not played again.
    if (!q || !q->Enqueue(object)) return;
    if (poolable) poolable->DoOnDisposeToPool();
    const engine::Ref<engine::Object>* parent = PoolParentsDictionary().Find(key);
    if (parent && *parent && object->Parent() != parent->Get()) object->transform().SetParent(&(*parent)->transform(), false);
    // A local position is relative to the parent, so it is set after the move.
    object->transform().SetLocalPosition(RestingPosition);
}

} // namespace varnok
