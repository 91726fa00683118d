#pragma once

#include "battle/ammo/Ammo.h"
#include "battle/ammo/TeslaAmmo.h"
#include "core/utils/RingQueue.h"
#include "core/gamesystem/GameSystemBase.h"
#include "data/config/buildings/AmmoType.h"
#include "engine/Ref.h"

#include <functional>
#include <array>
#include <memory>
#include <string>

namespace varnok {

// The projectiles of the battle: one pool per ammunition type and one of tesla arcs, filled
// when the battle starts and emptied when it ends.
class AmmoPool : public GameSystemBase<AmmoPool> {
public:
    static constexpr int _poolSize = 16;

    // A pool that grows when it runs dry, keeping room in its queue for every object it has
    // made, so that only the making allocates. An object is handed out only while it waits in
    // the pool: giving one back twice queues it once.
    template <class T>
    class Pool {
    public:
        using Factory = std::function<T*()>;
        Pool(int poolSize, Factory factory) : _poolObjectCreationMethod(std::move(factory)) {
            _pool.Reserve(static_cast<std::size_t>(poolSize));
            for (int i = 0; i < poolSize; ++i) Queue(Made(_poolObjectCreationMethod()), true);
        }
        T* Get() {
            engine::Ref<T> ref;
            while (_pool.TryDequeue(ref)) {
                if (T* t = ref.Get()) {
                    t->SetInPool(false);
                    return t;
                }
            }
            T* made = Made(_poolObjectCreationMethod());
            if (made) {
                made->SetInPool(false);
                _pool.KeepRoomForOneMore();
            }
            return made;
        }
        void Release(T* object) {
            if (!object || object->InPool()) return;
            object->gameObject()->SetActive(false);
            Queue(object);
        }
        int Count() const { return static_cast<int>(_pool.Count()); }
        // Every object the pool has made, waiting or not.
        int MadeCount() const { return _made; }

    private:
        T* Made(T* object) {
            if (object) ++_made;
            return object;
        }
        void Queue(T* object, bool made = false) {
            if (!object) return;
            object->SetInPool(true);
            if (made) {
                _pool.EnqueueNew(engine::Ref<T>(object));
            } else {
                _pool.Enqueue(engine::Ref<T>(object));
            }
        }
        RingQueue<engine::Ref<T>> _pool;
        Factory _poolObjectCreationMethod;
        int _made = 0;
    };

    // The tesla arc's template.
    std::string _teslaAmmoTemplate = "Ammo/TeslaArc";

    // std::out_of_range for a type without a pool.
    Ammo* Get(AmmoType type);
    void Return(Ammo* ammo);
    TeslaAmmo* GetTeslaAmmo();
    void ReturnTeslaAmmo(TeslaAmmo* ammo);
    static bool HasPool(AmmoType type) { return PoolOf(type) != nullptr; }
    static int CountInPool(AmmoType type) {
        const Pool<Ammo>* pool = PoolOf(type);
        return pool ? pool->Count() : 0;
    }
    // The projectiles of a type the pool has made, in it or out of it.
    static int CountMade(AmmoType type) {
        const Pool<Ammo>* pool = PoolOf(type);
        return pool ? pool->MadeCount() : 0;
    }
    int CountTeslaAmmoInPool() const { return _teslaAmmoPool ? _teslaAmmoPool->Count() : 0; }

protected:
    void OnInitialize() override;
    void OnShutdown() override;
    void OnDestroy() override;

private:
    template <class T> T* Make(const std::string& templateName);
    static void ClearPools();
    // The pool of a type, or null; looked up by every shot.
    static Pool<Ammo>* PoolOf(AmmoType type) {
        const auto i = static_cast<std::size_t>(type);
        return i < _pools.size() ? _pools[i].get() : nullptr;
    }

    static inline std::array<std::unique_ptr<Pool<Ammo>>, AmmoTypeNames.size()> _pools;
    std::unique_ptr<Pool<TeslaAmmo>> _teslaAmmoPool;
};

} // namespace varnok
