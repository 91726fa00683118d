#pragma once

#include "core/pool/ComponentQueue.h"
#include "core/pool/ITvkPoolable.h"
#include "core/utils/InsertionOrderedMap.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>
#include <string>
#include <typeinfo>

namespace varnok {

// The pools: per key, the objects waiting to be taken, oldest first, resting inactive under the
// key's parent object far away from everything. A take from an empty pool asks for one more
// copy first (FillRequiredForQueueWithKey), so pools grow and never shrink.
// Takes and give-backs cost the same whatever the size of the pools and the scene: a taken
// object stays under its pool's parent unless the take names another parent (no parent
// leaves it there, rather than moving it to the scene's root), and a give-back moves it
// back only from elsewhere. Each queue keeps room for every object its pool has made, so a
// pool cycled every frame allocates nothing, and knows what waits in it, so a second give-back
// is refused without a search.
class TvkPoolForTemplates {
public:
    using Queue = ComponentQueue<engine::Object>;
    static constexpr glm::vec3 RestingPosition{99999.0f, 99999.0f, 99999.0f};

    static inline engine::Event<const std::string&> FillRequiredForQueueWithKey;

    static InsertionOrderedMap<std::string, Queue>& PoolDictionary();
    static InsertionOrderedMap<std::string, engine::Ref<engine::Object>>& PoolParentsDictionary();
    static engine::Object* PoolParentObject();
    static void Initialize(engine::Object* poolParentObject);
    static void ClearPools();

    // The class name without its namespace: "GoldBehaviour".
    static std::string TypeKeyOf(const std::type_info& type);
    // Worked out once per type: pools are taken from and given back to in every frame.
    template <class T> static const std::string& TypeKey() {
        static const std::string key = TypeKeyOf(typeid(T));
        return key;
    }

    template <class T> static T* TakeFromPoolByPoolKey(const std::string& poolKey, engine::Object* parent, bool takeAsActive) {
        engine::Object* o = Take(poolKey, parent, takeAsActive);
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <class T> static T* TakeFromPoolOfType(engine::Object* parent, bool takeAsActive) {
        return TakeFromPoolByPoolKey<T>(TypeKey<T>(), parent, takeAsActive);
    }
    template <class T> static void DisposeToPool(T* object, const std::string& poolKey) {
        if (object) Dispose(object->gameObject(), object, poolKey);
    }
    template <class T> static void DisposeToPool(T* object) { DisposeToPool(object, TypeKey<T>()); }
    template <class T> static int GetCountOfUnitsInPoolOf() { return CountOf(TypeKey<T>()); }

    static int CountOf(const std::string& poolKey);
    // Whether the object waits in the key's pool.
    static bool Contains(const std::string& poolKey, const engine::Object* object);

private:
    static engine::Object* Take(const std::string& poolKey, engine::Object* parent, bool takeAsActive);
    static void Dispose(engine::Object* object, ITvkPoolable* poolable, const std::string& poolKey);
};

} // namespace varnok
